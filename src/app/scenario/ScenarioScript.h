#pragma once
// The scenario language: one command a line, `#` starts a comment, words separated by blanks,
// texts in double quotes with \", \\ and \n. Parsing checks every line before anything runs, so
// a malformed script stops with its line number and runs nothing.
#include <optional>
#include <string>
#include <vector>

namespace flume {

enum class ScenarioOp {
    Load, Frames, Wait, Press, Down, Up, Key, SetInt, SetFloat, Net, AdsFill, Ad,
    ExpectInt, ExpectFloat, ExpectAbsent, ExpectLog, ExpectNoLog, ExpectScene, ExpectActive, ExpectText,
    ExpectTimescale, ExpectVolume, ExpectBanner, ExpectInteractable, Slide, Bot,
    UntilActive, UntilInactive, UntilLog, UntilScene,
    // Acting on the game directly.
    Call, SetTimescale, AdsLatency, PlaceRider,
    // What the objects, widgets, sounds, animators and virtual controls show.
    ExpectHeading, ExpectPosition, ExpectAnchored, ExpectFill, ExpectAlpha, ExpectColor, ExpectEnabled,
    ExpectPlaying, ExpectClip, ExpectMixer, ExpectSlider, ExpectAnim, ExpectAxis, ExpectVButton, ExpectCount,
    // What the game asked of the device and the ad network.
    ExpectUrl, ExpectNoUrl, ExpectQuit, ExpectAdRequest, ExpectAdUnit, ExpectConsentMeta,
};

struct ScenarioCommand {
    int line = 0;
    ScenarioOp op{};
    std::string word;    // scene, handler, key name, pref key, object name, or the mode word
    std::string text;    // quoted text, or the last choice word (down/up, on/off, true/false, shown/hidden)
    double number = 0;   // the first count, seconds or value
    long long integer = 0;
    std::vector<std::string> words;  // every name and choice argument, in order
    std::vector<double> numbers;     // every number argument, in order
    std::string source;  // the line as written, for messages
};

// What makes sense in a scenario; longer or larger values are refused when the script is read.
struct ScenarioLimits {
    static constexpr double kLongestWaitSeconds = 3600;   // an hour of game time at most
    static constexpr long long kMostFrames = 216000;       // an hour at 60 frames a second
    static constexpr double kFarthest = 1e6;               // world and canvas coordinates
    static constexpr double kLargestTimescale = 100;
};

struct ScenarioParse {
    std::vector<ScenarioCommand> commands;
    std::string error;  // "line N: ..." when the script is malformed
    bool ok() const { return error.empty(); }
};

class ScenarioScript {
public:
    static ScenarioParse parse(const std::string& text);
    // Every command with its arguments, one a line, for --help.
    static std::string summary();
    // Splits one line into words; quoted texts come back unescaped and marked. Returns false with
    // a reason when the line is malformed (an open quote, a bad escape).
    struct Token {
        std::string value;
        bool quoted = false;
    };
    static bool tokenize(const std::string& line, std::vector<Token>& out, std::string& why);
};

}  // namespace flume
