// Options the game cannot carry out as asked: each stops with one line that says why and a
// non-zero exit code, before anything is played or stored.
#include <gtest/gtest.h>

#include "soak/FlumeProcess.h"
#include "soak/ScratchDir.h"

namespace flume::test {
namespace {

TEST(BadFlags, WhatCannotBeDoneIsRefusedInOneLine) {
    ScratchDir dir;
    const std::string shot = dir.file("shot.png");
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"--headless", "--autoplay", "--levels", "1-99", "--prefs", ":memory:"},
         "flume: --levels 1-99 asks for more levels than the game has (15)"},
        {{"--headless", "--after", "0.1", "--log", "/dev/full", "--prefs", ":memory:"},
         "flume: cannot write the log file \"/dev/full\": No space left on device"},
        {{"--headless", "--screenshot", shot, "--after", "0.1", "--prefs", ":memory:"},
         "flume: --screenshot takes its picture in a window: it cannot be used with --headless (see flume --help)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[2]);
        const ProcessResult r = FlumeProcess::run(c.args);
        EXPECT_TRUE(r.exited(2)) << r.describe();
        EXPECT_EQ(r.errLines(), std::vector<std::string>{c.says}) << r.describe();
        EXPECT_TRUE(r.out.empty()) << r.describe();
    }
}

}  // namespace
}  // namespace flume::test
