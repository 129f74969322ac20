#pragma once
// Readings a scenario keeps under labels (`mark LABEL position NAME`, `heading NAME`, `int KEY`,
// `time`) and the checks that compare the game now with one of them: how far the object moved,
// how far it turned, how much the stored number grew, how much of the script's time went by. A
// check re-reads what its mark read (the same object, the same key), so a script states a rule
// ("60 degrees in one second") rather than the values of one run. The parser has made sure that
// each check's label was marked before with a mark of its kind.
#include <map>
#include <optional>
#include <string>

#include "app/scenario/ScenarioCommand.h"
#include "platform/core/Vector3.h"

namespace flume {

class Engine;

class ScenarioMarks {
public:
    // Nothing when the command is none of these; else "" when done or when it holds, or the
    // "expected ..., got ..." text. `now` is the script's time: the frames it has run, in seconds.
    std::optional<std::string> run(Engine& engine, const ScenarioCommand& c, double now);

private:
    struct Mark {
        int line = 0;
        std::string subject;  // the object or the key read
        bool taken = false;   // false when the object was missing at the mark
        Vector3 position;
        double value = 0;     // a heading, a stored number or a time
    };
    std::string check(Engine& engine, const ScenarioCommand& c, const Mark& m, double now);

    std::map<std::string, Mark> marks_;
};

}  // namespace flume
