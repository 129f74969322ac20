/*
 * Chooses what drives the frames: a scenario, the novice rides or the tour of the levels. prepare
 * has to come before start, which moves the parsed commands into the runner. The driver owns the
 * bot and the source, so the pointer start returns is good only while the driver lives.
 */
#include "app/host/RunDriver.h"

#include "app/bot/AutoplayBot.h"
#include "app/bot/AutoplayLevels.h"
#include "app/scenario/GameScenarioHooks.h"
#include "app/host/GameSession.h"
#include "app/bot/NoviceTable.h"
#include "app/scenario/ScenarioRunner.h"
#include "app/scenario/ScenarioText.h"

namespace flume {

RunDriver::RunDriver(const Options& options) : options_(options) {}

// Defined here because unique_ptr needs the full AutoplayBot and FrameSource to delete them, and
// the header only declares them.
RunDriver::~RunDriver() = default;

std::string RunDriver::prepare() {
    if (options_.script.empty()) return "";
    ScenarioParse parse = ScenarioScript::read(options_.script);
    if (!parse.ok()) return plain(options_.script) + ": " + parse.error;
    script_ = std::move(parse.commands);
    return "";
}

FrameSource* RunDriver::start(GameSession& session, std::ostream& out) {
    if (options_.script.empty() && !options_.autoplay) return nullptr;
    bot_ = std::make_unique<AutoplayBot>(session);
    if (!options_.script.empty()) {
        source_ = std::make_unique<ScenarioRunner>(session.engine(), session.capture(), options_.dt,
                                                   gameScenarioHooks(session.engine(), *bot_), std::move(script_), out);
    } else if (options_.novice > 0) {
        source_ = std::make_unique<NoviceTable>(session, *bot_, options_.levelFrom, options_.levelTo, options_.novice, out);
    } else {
        source_ = std::make_unique<AutoplayLevels>(session, *bot_, options_.levelFrom, options_.levelTo, out);
    }
    return source_.get();
}

}  // namespace flume
