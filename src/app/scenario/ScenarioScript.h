#pragma once
// The scenario language: one command a line, `#` starts a comment, words separated by blanks,
// texts in double quotes with \", \\ and \n; a name or a handler may be quoted too, so that it
// can hold blanks. Parsing checks every line before anything runs, so a malformed script stops
// with its line number and runs nothing; that includes a check against a mark no earlier line
// sets, or one of another kind.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/scenario/ScenarioCommand.h"
#include "app/scenario/ScenarioProgram.h"

namespace flume {

// What makes sense in a scenario; longer or larger values are refused when the script is read.
struct ScenarioLimits {
    static constexpr double kLongestWaitSeconds = 3600;   // an hour of game time at most
    static constexpr long long kMostFrames = 216000;       // an hour at 60 frames a second
    static constexpr double kFarthest = 1e6;               // world and canvas coordinates
    static constexpr double kLargestTimescale = 100;
    static constexpr std::size_t kMostCommands = 1000000;    // hours of play a frame a line
    static constexpr std::size_t kLargestScript = 64 << 20;  // bytes of a script file
};

struct ScenarioParse {
    ScenarioProgram commands;
    std::string error;  // "line N: ..." when the script is malformed
    bool ok() const { return error.empty(); }
};

class ScenarioScript {
public:
    static ScenarioParse parse(const std::string& text);
    // Reads a script file and parses it; a file larger than a script may be is refused unread.
    static ScenarioParse read(const std::string& path);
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
