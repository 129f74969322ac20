#pragma once
// One command of a scenario as it runs: its operation and its arguments, read and checked.
#include <cstdint>
#include <string>
#include <vector>

namespace flume {

enum class ScenarioOp : std::uint8_t {
    Load, Frames, Wait, Press, Down, Up, Key, SetInt, SetFloat, Net, AdsFill, Ad,
    ExpectInt, ExpectFloat, ExpectAbsent, ExpectLog, ExpectNoLog, ExpectScene, ExpectActive, ExpectText,
    ExpectTimescale, ExpectVolume, ExpectBanner, ExpectInteractable, Slide, Bot,
    UntilActive, UntilInactive, UntilLog, UntilScene,
    // Acting on the game directly.
    Call, SetTimescale, AdsLatency, AdsCap, PlaceRider,
    // What the objects, widgets, sounds, animators and virtual controls show.
    ExpectHeading, ExpectPosition, ExpectAnchored, ExpectFill, ExpectAlpha, ExpectColor, ExpectEnabled,
    ExpectPlaying, ExpectClip, ExpectMixer, ExpectSlider, ExpectAnim, ExpectAxis, ExpectVButton, ExpectCount,
    ExpectCamera, ExpectBannerRect,
    // What the game asked of the device and the ad network.
    ExpectUrl, ExpectNoUrl, ExpectQuit, ExpectAdRequest, ExpectAdUnit, ExpectConsentMeta,
    // Readings kept under a label, and the checks that compare with them.
    MarkPosition, MarkHeading, MarkInt, MarkTime, ExpectMoved, ExpectTurned, ExpectIntDelta, ExpectElapsed,
};

struct ScenarioCommand {
    int line = 0;
    ScenarioOp op{};
    std::string word;    // scene, handler, key name, pref key, object name, label, or the mode word
    std::string text;    // quoted text, or the last choice word (down/up, on/off, true/false, shown/hidden)
    double number = 0;   // the first count, seconds or value
    long long integer = 0;
    std::vector<std::string> words;  // every name and choice argument, in order
    std::vector<double> numbers;     // every number argument, in order
};

}  // namespace flume
