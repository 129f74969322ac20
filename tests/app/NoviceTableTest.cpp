// The bot as a newcomer, through the real game: each ride on a fresh level from the objective on,
// seeded, so the same run gives the same table; and a newcomer finishes the first level.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/bot/AutoplayBot.h"
#include "app/host/GameSession.h"
#include "app/host/HostLoop.h"
#include "app/bot/NoviceTable.h"

namespace flume {
namespace {

std::string novices(int from, int to, int seeds) {
    OptionsParse p = parseOptions({"--headless", "--autoplay", "--novice", std::to_string(seeds), "--prefs", ":memory:"});
    EXPECT_TRUE(p.ok()) << p.error;
    GameSession session(p.options);
    EXPECT_EQ(session.start(), "");
    session.enterFirstScene();
    AutoplayBot bot(session);
    std::ostringstream out;
    NoviceTable table(session, bot, from, to, seeds, out);
    HostLoop(session.engine(), table).run();
    EXPECT_EQ(table.exitCode(), 0) << out.str();
    return out.str();
}

TEST(NoviceTable, ASeededRunRepeatsAndNewcomersFinishTheFirstLevel) {
    const std::string first = novices(1, 2, 3);
    EXPECT_EQ(first.rfind("level 1: 3/3 novices finished (100 %), 0 thrown off, 0 stuck\nlevel 2: ", 0), 0u) << first;
    EXPECT_NE(first.find("\nlargest drop from a level to the next: "), std::string::npos) << first;
    EXPECT_EQ(novices(1, 2, 3), first);
}

}  // namespace
}  // namespace flume
