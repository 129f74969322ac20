#pragma once
// Loads a scene behind a loading screen. LoadScene shows a full-screen overlay with a progress
// bar on a canvas of its own above every other (the overlay survives the load), fills the bar
// over `progressSeconds` of real time, loads the scene, and after the new scene's first frame
// fades the overlay out over `fadeSeconds` of real time. Real time, so that a paused game (time
// scale 0) still loads. While a load is under way, from this loader or any other, a further
// request is ignored with one info line. An unknown scene name logs an error line and changes
// nothing.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"

namespace flume {

class LoadingScreenLoader : public Behaviour {
public:
    float progressSeconds = 0.5f;
    float fadeSeconds = 0.25f;
    Color backgroundColor{0.05f, 0.1f, 0.2f, 1};
    Color barColor{0.2f, 0.7f, 1, 1};

    void LoadScene(const std::string& sceneName);
    // A load is under way (anywhere in the engine).
    static bool isLoading();
};

}  // namespace flume
