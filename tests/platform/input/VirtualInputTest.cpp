// Named virtual buttons and axes: created on first use, last write wins, edges per frame.
#include <gtest/gtest.h>

#include "platform/input/VirtualInput.h"
#include "support/EngineFixture.h"

namespace flume {
namespace {

// Checks that virtual controls written by name can be read back by name. Axis values and a
// button's held state are readable straight after the write, while button edges are checked after
// a tick and last one frame. The state lives as long as the engine, so each test starts with no
// controls.
class VirtualInputTest : public test::EngineFixture {};

TEST_F(VirtualInputTest, AxesAreCreatedOnFirstUseAndKeepTheLastValue) {
    EXPECT_FALSE(VirtualInput::AxisExists("Horizontal"));
    VirtualInput::SetAxisZero("Horizontal");
    EXPECT_TRUE(VirtualInput::AxisExists("Horizontal"));
    EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), 0.0f);
    VirtualInput::SetAxisPositive("Horizontal");
    // Both writes fall in the same frame and do not add up to 0; the later one replaces the
    // earlier.
    VirtualInput::SetAxisNegative("Horizontal");
    EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), -1.0f);
    tick(3);
    EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), -1.0f);
    EXPECT_EQ(VirtualInput::GetAxis("Vertical"), 0.0f);  // reading creates it, at rest
    EXPECT_TRUE(VirtualInput::AxisExists("Vertical"));
}

TEST_F(VirtualInputTest, ButtonHeldAndEdges) {
    EXPECT_FALSE(VirtualInput::ButtonExists("Jump"));
    VirtualInput::SetButtonUp("Jump");  // a release first only creates it
    EXPECT_TRUE(VirtualInput::ButtonExists("Jump"));
    tick();
    // The button was never held, so the release makes no up edge.
    EXPECT_FALSE(VirtualInput::GetButtonUp("Jump"));

    VirtualInput::SetButtonDown("Jump");
    EXPECT_TRUE(VirtualInput::GetButton("Jump"));
    tick();
    EXPECT_TRUE(VirtualInput::GetButtonDown("Jump"));
    tick();
    EXPECT_FALSE(VirtualInput::GetButtonDown("Jump"));
    EXPECT_TRUE(VirtualInput::GetButton("Jump"));
    VirtualInput::SetButtonUp("Jump");
    tick();
    EXPECT_FALSE(VirtualInput::GetButton("Jump"));
    EXPECT_TRUE(VirtualInput::GetButtonUp("Jump"));
}

TEST_F(VirtualInputTest, StateBelongsToTheEngine) {
    VirtualInput::SetAxisPositive("Horizontal");
    // The old engine is destroyed before the new one is built. Assigning straight away would
    // construct the second while the first was still alive.
    engine.reset();
    engine = std::make_unique<Engine>();
    EXPECT_FALSE(VirtualInput::AxisExists("Horizontal"));
}

}  // namespace
}  // namespace flume
