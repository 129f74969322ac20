// How newcomers fare on the levels: the bot rides every level 20 times as a newcomer (seeds 1 to 20),
// headless in one process, as `flume --headless --autoplay --novice 20` does. The table goes to the
// details; the figures are the first level's share of finished rides, the last level's, and the
// largest drop from a level to the next.
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <sstream>

#include "app/bot/AutoplayBot.h"
#include "app/host/GameSession.h"
#include "app/host/HostLoop.h"
#include "app/bot/NoviceTable.h"
#include "app/host/Options.h"

namespace {
const char* verdict(bool holds) { return holds ? "holds" : "falls short"; }
}  // namespace

int main() {
    constexpr int kSeeds = 20;
    flume::OptionsParse parse = flume::parseOptions({"--headless", "--autoplay", "--novice", std::to_string(kSeeds), "--prefs", ":memory:"});
    if (!parse.ok()) {
        std::fprintf(stderr, "%s\n", parse.error.c_str());
        return 2;
    }
    flume::GameSession session(parse.options);
    if (std::string err = session.start(); !err.empty()) {
        std::fprintf(stderr, "%s\n", err.c_str());
        return 2;
    }
    session.enterFirstScene();
    flume::AutoplayBot bot(session);
    std::ostringstream table;
    flume::NoviceTable novices(session, bot, 1, 0, kSeeds, table);
    flume::HostLoop(session.engine(), novices).run();
    std::cerr << table.str();

    const auto& f = novices.finishes();
    if (f.size() < 2) return 1;
    int steepest = 0;
    for (std::size_t i = 1; i < f.size(); ++i) steepest = std::max(steepest, f[i - 1] - f[i]);
    auto pct = [](int n) { return 100.0 * n / kSeeds; };
    std::printf("novices on level 1: %.0f %% finish, target >= 90 %%: %s\n", pct(f.front()), verdict(pct(f.front()) >= 90));
    std::printf("novices on level %zu: %.0f %% finish, target 20 to 50 %%: %s\n", f.size(), pct(f.back()),
                verdict(pct(f.back()) >= 20 && pct(f.back()) <= 50));
    std::printf("novice step: %.0f points from a level to the next at most, target <= 15 points: %s\n", pct(steepest),
                verdict(pct(steepest) <= 15));
    return novices.exitCode();
}
