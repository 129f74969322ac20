#pragma once
// The scenario checks of what the game asked of the device and the ad network: the addresses it
// opened (read through a cursor that starts at the run's start and moves past each address a check
// finds), whether it asked to quit, what each format's last ad request carried, and the consent
// flag last forwarded to the mediation adapter. The records themselves are kept where those things
// happen (Application, AdNetwork).
#include <cstddef>
#include <optional>
#include <string>

#include "app/scenario/ScenarioScript.h"

namespace flume {

class Engine;

class ScenarioRecords {
public:
    // The url cursor starts past the addresses the engine opened before this run.
    explicit ScenarioRecords(Engine& engine);

    // Nothing when the command is not one of these checks; else "" when it holds, or the
    // "expected ..., got ..." text.
    std::optional<std::string> check(Engine& engine, const ScenarioCommand& c);

private:
    std::size_t urlCursor_ = 0;
};

}  // namespace flume
