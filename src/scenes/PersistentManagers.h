#pragma once
// The managers every scene that can be entered first brings with it: the ad placements
// (AdsManager, with its own canvas holding the rewarded offer's two popups), the ad network
// wrapper (MobAdsNetwork) and the sound manager (SoundsManager, with its sources and the settings
// panel: both volume sliders and the "Privacy choices" control). The first of each survives scene
// loads; the copies a later scene brings remove themselves.
namespace flume {

class AdsManager;
class SoundsManager;
struct SceneAssets;

// The managers that serve the scene being built: the surviving ones when a live instance exists
// (the copies just made remove themselves), else the new ones, which become the instances.
struct LiveManagers {
    AdsManager* ads;
    SoundsManager* sounds;
};

LiveManagers addPersistentManagers(const SceneAssets& assets);

}  // namespace flume
