#include <gtest/gtest.h>

#include <string>

#include "platform/core/Log.h"

namespace flume {
namespace {

// The capture keeps what a reader can still ask for: the lines from its mark on, and never more
// than its capacity; line numbers go on counting what was dropped, and so does the error count.
TEST(CaptureSink, KeepsTheReadersWindowAndABoundedHistory) {
    CaptureSink log(100);
    for (int i = 0; i < 250; ++i) log.write(i % 50 == 0 ? LogLevel::Error : LogLevel::Info, std::to_string(i));
    EXPECT_EQ(log.lines().size(), 100u);
    EXPECT_EQ(log.firstLine(), 150u);
    EXPECT_EQ(log.endLine(), 250u);
    EXPECT_EQ(log.line(149), nullptr);
    ASSERT_NE(log.line(150), nullptr);
    EXPECT_EQ(log.line(150)->text, "150");
    EXPECT_EQ(log.errorCount(), 5u) << "errors dropped from the history still count";
    EXPECT_EQ(log.errors(), (std::vector<std::string>{"150", "200"}));

    log.forgetBefore(230);
    EXPECT_EQ(log.lines().size(), 20u);
    EXPECT_EQ(log.lines().front().text, "230");
    log.forgetBefore(10);  // a mark behind what is kept changes nothing
    EXPECT_EQ(log.firstLine(), 230u);
    log.clear();
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(log.endLine(), 250u);
    EXPECT_EQ(log.errorCount(), 0u);
}

}  // namespace
}  // namespace flume
