// Camera cycling: the start-up step, the switch with its two log lines, the key edge.
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/ScriptedInputBackend.h"
#include "support/EngineFixture.h"
#include "world/CameraIndexChange.h"

namespace flume {
namespace {

const std::string kPressed = "C button has been pressed. Switching to the next camera";
std::string enabled(const std::string& name) { return "Camera with name: " + name + ", is now enabled"; }

class CameraIndexChangeTest : public test::EngineFixture {
protected:
    // Fills `cameras` and `objects` in the same order, so index i of live() is camera i. It has to
    // run before the first tick, which performs the start-up step on the finished list.
    CameraIndexChange* rig(const std::vector<std::string>& names) {
        auto* c = make("Cameras")->addComponent<CameraIndexChange>();
        for (const auto& n : names) {
            GameObject* go = make(n);
            c->cameras.emplace_back(go->addComponent<Camera>());
            objects.push_back(go);
        }
        return c;
    }
    std::vector<bool> live() const {
        std::vector<bool> out;
        for (GameObject* g : objects) out.push_back(g->activeSelf());
        return out;
    }
    std::vector<GameObject*> objects;
};

// The scene is set up as the reverse of what start must leave: first and second off, third on. The
// start-up step logs one line, without the key message.
TEST_F(CameraIndexChangeTest, StartLeavesOnlyTheFirstLiveAndThreeSwitchesComeRoundAgain) {
    CameraIndexChange* c = rig({"Rear", "Side", "Top"});
    objects[1]->setActive(false);
    objects[0]->setActive(false);  // the first is switched on even if the scene left it off
    // The third stays active in the scene: start must switch it off.
    tick();
    EXPECT_EQ(live(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(infoLines(), std::vector<std::string>{enabled("Rear")});

    // One row for each switch: index 0 goes to 1, then 2, then wraps to 0.
    const std::vector<std::vector<bool>> want = {{false, true, false}, {false, false, true}, {true, false, false}};
    for (const auto& w : want) {
        c->changeCamera();
        EXPECT_EQ(live(), w);
    }
    EXPECT_EQ(infoLines(), (std::vector<std::string>{enabled("Rear"), kPressed, enabled("Side"), kPressed,
                                                     enabled("Top"), kPressed, enabled("Rear")}));
    // The main camera has to follow the live object, so after the full round it is the first one
    // again.
    EXPECT_EQ(Camera::main(), c->cameras[0].get());
}

// With a single entry the next index wraps to the same camera, so switching off the old one must
// come before switching on the new one, or the only camera would end up off. Each switch still
// logs both of its lines.
TEST_F(CameraIndexChangeTest, OneCameraIsSwitchedOffAndOnAgain) {
    CameraIndexChange* c = rig({"Only"});
    tick();
    c->changeCamera();
    c->changeCamera();
    EXPECT_TRUE(objects[0]->activeSelf());
    EXPECT_EQ(infoLines(), (std::vector<std::string>{enabled("Only"), kPressed, enabled("Only"), kPressed,
                                                     enabled("Only")}));
}

TEST_F(CameraIndexChangeTest, KeyCSwitchesOnceOnTheFrameItGoesDown) {
    rig({"A", "B", "C"});
    tick();
    ScriptedInputBackend& keys = *Input::system().scripted();
    keys.pressKey(KeyCode::C);
    tick();
    EXPECT_EQ(live(), (std::vector<bool>{false, true, false}));
    // Ten more frames with the key down must not count as ten presses; only a release followed by
    // a new press switches again.
    tick(10);  // still held
    EXPECT_EQ(live(), (std::vector<bool>{false, true, false}));
    keys.releaseKey(KeyCode::C);
    tick();
    keys.pressKey(KeyCode::C);
    tick();
    EXPECT_EQ(live(), (std::vector<bool>{false, false, true}));
    // One line from start and two for each of the two switches make five.
    EXPECT_EQ(infoLines().size(), 5u);
}

// Neither start, a direct call nor the key may index into the empty list, and none of them logs a
// line.
TEST_F(CameraIndexChangeTest, AnEmptyListNeverSwitches) {
    CameraIndexChange* c = rig({});
    tick();
    c->changeCamera();
    Input::system().scripted()->pressKey(KeyCode::C);
    tick();
    EXPECT_TRUE(infoLines().empty());
}

}  // namespace
}  // namespace flume
