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
};

struct ScenarioCommand {
    int line = 0;
    ScenarioOp op{};
    std::string word;    // scene, handler, key name, pref key, object name, or the mode word
    std::string text;    // quoted text, or the second word (down/up, on/off, true/false, shown/hidden)
    double number = 0;   // count, seconds or value
    long long integer = 0;
    std::string source;  // the line as written, for messages
};

struct ScenarioParse {
    std::vector<ScenarioCommand> commands;
    std::string error;  // "line N: ..." when the script is malformed
    bool ok() const { return error.empty(); }
};

class ScenarioScript {
public:
    static ScenarioParse parse(const std::string& text);
    // Splits one line into words; quoted texts come back unescaped and marked. Returns false with
    // a reason when the line is malformed (an open quote, a bad escape).
    struct Token {
        std::string value;
        bool quoted = false;
    };
    static bool tokenize(const std::string& line, std::vector<Token>& out, std::string& why);
};

}  // namespace flume
