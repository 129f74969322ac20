// Feeds arbitrary text to the scenario parser. A script either parses or is refused with
// "line N: ..." and no commands; a command never claims a line the text does not have.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/scenario/ScenarioScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const flume::ScenarioParse parse = flume::ScenarioScript::parse(text);
    if (!parse.ok()) {
        if (parse.error.rfind("line ", 0) != 0 || !parse.commands.empty()) std::abort();
        return 0;
    }
    std::size_t lines = 1;
    for (char c : text) lines += c == '\n';
    for (const flume::ScenarioCommand& c : parse.commands)
        if (c.line < 1 || static_cast<std::size_t>(c.line) > lines) std::abort();
    return 0;
}
