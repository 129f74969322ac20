// The slope-sliding character: run, jump and gravity through the character controller, the slide
// off walls steeper than the slope limit (sticky until the next "Wall" contact), and the heal effect.
#include <cmath>

#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInputBackend.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collision.h"
#include "support/EngineFixture.h"
#include "world/Controller.h"

namespace flume {

// Lets the tests read the character's state and hand a made-up contact straight to its handler,
// without a real collision. It is declared outside the unnamed namespace, so it is one type that
// other files can name too.
struct ControllerProbe {
    static Vector3 moveDirection(const Controller& c) { return c.moveDirection; }
    static bool isOnSlope(const Controller& c) { return c.isOnSlope; }
    static bool isHealing(const Controller& c) { return c.isHealing; }
    static GameObject* fx(const Controller& c) { return c.fx.get(); }
    static void touch(Controller& c, const ControllerColliderHit& hit) { c.onControllerColliderHit(hit); }
};

namespace {

constexpr float kEps = 1e-3f;
using Probe = ControllerProbe;

// A unit normal tilted `deg` from vertical towards +x: its surface runs downhill towards +x.
Vector3 tilted(float deg) { return {std::sin(deg * Mathf::Deg2Rad), std::cos(deg * Mathf::Deg2Rad), 0}; }

class ControllerTest : public test::EngineFixture {
protected:
    // Points `body` and `con` at the newest character. The other helpers use both, so this has to
    // be called before hitOn().
    Controller* character(Vector3 at) {
        body = make("Walker");
        body->transform()->setPosition(at);
        con = body->addComponent<CharacterController>();
        return body->addComponent<Controller>();
    }
    // The box is 1 high and centred at -0.5, which puts the walking surface at y = 0.
    GameObject* floor() {
        GameObject* f = make("Floor");
        f->transform()->setPosition({0, -0.5f, 0});
        f->addComponent<BoxCollider>()->size = {200, 1, 200};
        return f;
    }
    // A contact report as the controller would make it, from an object with that name and tag.
    ControllerColliderHit hitOn(const std::string& name, const std::string& tag, Vector3 normal) {
        // Each call makes a new object without a collider, so it can be reported as touched but
        // never really gets in the way.
        GameObject* g = make(name);
        g->setTag(tag);
        ControllerColliderHit h;
        h.controller = con;
        h.gameObject = g;
        h.transform = g->transform();
        h.normal = normal;
        h.point = body->transform()->position();
        return h;
    }
    ScriptedInputBackend& input() { return *Input::system().scripted(); }
    GameObject* body = nullptr;
    CharacterController* con = nullptr;
};

TEST_F(ControllerTest, RunsAtMoveSpeedOnADiagonalAndFacesThatWay) {
    Controller* c = character({0, 1.01f, 0});
    floor();
    tick(10);  // settle on the floor
    ASSERT_TRUE(con->isGrounded());
    input().pressKey(KeyCode::D);
    input().pressKey(KeyCode::W);
    // One frame for the keys to take effect, so that the measured stretch holds only frames at
    // full speed.
    tick();
    const Vector3 from = body->transform()->position();
    tick(30);
    const Vector3 moved = body->transform()->position() - from;
    // 30 frames at 1/60 s and speed 6 cover 3 units. Adding the two axes without normalizing would
    // give about 4.24.
    EXPECT_NEAR(std::hypot(moved.x, moved.z), 6 * 30 * kDt, 0.01f) << "not 6 × √2";
    EXPECT_NEAR(moved.x, moved.z, kEps);
    EXPECT_NEAR(Vector3::distance(body->transform()->forward(), Vector3{1, 0, 1}.normalized()), 0, kEps);
    // The vertical speed starts afresh on each grounded frame and then loses one frame of gravity,
    // 20 / 60 = 0.333. Were it to add up instead, it would be past -10 by now.
    EXPECT_NEAR(Probe::moveDirection(*c).y, -20 * kDt, kEps) << "pressed to the ground every frame";

    input().releaseKey(KeyCode::D);
    input().releaseKey(KeyCode::W);
    tick();
    // A zero direction has no heading to turn to, so the last facing must stay.
    EXPECT_NEAR(Vector3::distance(body->transform()->forward(), Vector3{1, 0, 1}.normalized()), 0, kEps)
        << "no input keeps the facing";
    EXPECT_NEAR(Probe::moveDirection(*c).x, 0, kEps);
}

TEST_F(ControllerTest, JumpsFromTheGroundOnlyAndFallsUnderGravity) {
    Controller* c = character({0, 1.01f, 0});
    floor();
    tick(10);
    ASSERT_TRUE(con->isGrounded());
    input().pressKey(KeyCode::Space);
    input().pressKey(KeyCode::D);
    tick();
    // Gravity is already taken off in the frame of the jump: 8 - 0.333 = 7.667.
    EXPECT_NEAR(Probe::moveDirection(*c).y, 8 - 20 * kDt, kEps);
    EXPECT_NEAR(Probe::moveDirection(*c).x, 6, kEps);
    // In the air: holding "Jump" (or steering) changes nothing, gravity takes 20 per second off.
    input().releaseKey(KeyCode::D);
    input().pressKey(KeyCode::A);
    // Frame 1 was the jump itself, so the count goes on from 2. At frame 20 the speed is 8 - 6.667
    // = 1.333, still upwards, so the character cannot have landed inside the loop.
    for (int i = 2; i <= 20; ++i) {
        tick();
        ASSERT_FALSE(con->isGrounded());
        EXPECT_NEAR(Probe::moveDirection(*c).y, 8 - 20 * kDt * i, kEps);
        EXPECT_NEAR(Probe::moveDirection(*c).x, 6, kEps);
    }
}

// Both conditions are needed for a slide: the "Wall" tag and an angle strictly above the limit.
TEST_F(ControllerTest, SlidesOnlyOffWallsSteeperThanTheSlopeLimit) {
    const struct {
        const char* what;
        const char* tag;
        Vector3 normal;
        bool slides;
    } cases[] = {
        {"30 degrees", "Wall", tilted(30), false},
        {"60 degrees: 3 × sin 60 downhill", "Wall", tilted(60), true},
        {"exactly the limit", "Wall", tilted(45), false},
        {"steep but not a wall", "Untagged", tilted(80), false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // Floating clear of everything, so each move is taken in full.
        Controller* c = character({0, 50, 0});
        // The limit goes through the same float arithmetic as the contact's angle. A plain 45
        // could differ in the last digit and tip the "exactly the limit" case either way.
        con->slopeLimit = Vector3::angle(Vector3::up(), tilted(45));  // exactly what the 45-degree normal measures
        tick();
        Probe::touch(*c, hitOn("Slope", k.tag, k.normal));
        const Vector3 from = body->transform()->position();
        tick();
        const Vector3 fall = Probe::moveDirection(*c);
        // Displacement divided by the frame time is the whole velocity; taking off moveDirection,
        // which holds the run and gravity part, leaves only the slide.
        const Vector3 slide = (body->transform()->position() - from) / kDt - fall;
        EXPECT_EQ(Probe::isOnSlope(*c), k.slides);
        if (k.slides) {
            const float s = std::sin(60 * Mathf::Deg2Rad), co = std::cos(60 * Mathf::Deg2Rad);
            // The expected direction is straight down projected onto the slope: for the normal (s,
            // co, 0) that is (s * co, -s * s, 0), with length s. At 60 degrees and speed 3 it
            // gives (1.299, -2.25, 0), whose length is 3 * 0.866 = 2.598.
            EXPECT_NEAR(Vector3::distance(slide, Vector3{s * co, -s * s, 0} * 3), 0, 0.01f);
            EXPECT_NEAR(slide.magnitude(), 2.598f, 0.01f);
        } else {
            EXPECT_NEAR(slide.magnitude(), 0, 0.01f);
        }
        // The next case makes its own character at the same spot, so this one has to be gone at
        // once and not at the end of a frame.
        Object::destroyImmediate(body);
    }
}

TEST_F(ControllerTest, TheSlopeStateIsStickyUntilTheNextWallContact) {
    Controller* c = character({0, 50, 0});
    tick();
    Probe::touch(*c, hitOn("Steep", "Wall", tilted(70)));
    // Nothing is within reach at this height, so no contact is reported during these frames and
    // the flag has to hold by itself.
    tick(20);
    EXPECT_TRUE(Probe::isOnSlope(*c)) << "still sliding after leaving the wall";
    // The crate is level, but without the "Wall" tag its contact must not clear the flag; the
    // level "Wall" further down does.
    Probe::touch(*c, hitOn("Crate", "Untagged", Vector3::up()));
    tick();
    EXPECT_TRUE(Probe::isOnSlope(*c));
    Probe::touch(*c, hitOn("Flat", "Wall", Vector3::up()));
    tick();
    EXPECT_FALSE(Probe::isOnSlope(*c));
}

// No contact is made up here: the character falls onto a box turned 60 degrees about z, and the
// report has to come from the controller's own movement.
TEST_F(ControllerTest, ASteepRealWallIsRecordedFromTheControllersOwnContacts) {
    Controller* c = character({0, 3, 0});
    GameObject* wall = make("Ramp");
    wall->setTag("Wall");
    wall->transform()->setPositionAndRotation({0, 0, 0}, Quaternion::euler(0, 0, 60));
    wall->addComponent<BoxCollider>()->size = {20, 1, 20};
    tick(60);
    EXPECT_TRUE(Probe::isOnSlope(*c));
    EXPECT_LT(body->transform()->position().y, 3.0f);
}

// The prefab's factory counts its calls, so `made` tells how many effects were created, including
// any that have been removed since.
TEST_F(ControllerTest, StepThreeShowsOneHealEffectFor1Point9Seconds) {
    int made = 0;
    Controller* c = character({0, 50, 0});
    GameObject* fxPos = make("FXPos", body->transform());
    fxPos->transform()->setLocalPosition({0, 1, 0});
    c->healFX = Prefab("Heal", [&made](Scene&) {
        ++made;
        GameObject* g = GameObject::create("Heal");
        g->transform()->setLocalPosition({0, 0.5f, 0});
        return g;
    });
    tick();
    Probe::touch(*c, hitOn("Step3", "Wall", Vector3::up()));
    ASSERT_TRUE(Probe::fx(*c));
    GameObject* fx = Probe::fx(*c);
    EXPECT_EQ(fx->transform()->parent(), fxPos->transform());
    // The effect keeps the local offset its prefab gave it and so stands 0.5 above FXPos, not at
    // its origin.
    EXPECT_EQ(fx->transform()->localPosition(), Vector3(0, 0.5f, 0));
    runFor(1.0f);
    // This touch comes 1.0 s into the effect. If it restarted the time, the effect would still be
    // showing at the 1.95 s check below.
    Probe::touch(*c, hitOn("Step3", "Wall", Vector3::up()));  // while showing: nothing new
    EXPECT_EQ(made, 1);
    // 1.0 + 0.85 = 1.85 s is just short of the 1.9 s, and the next 0.1 s goes just past it.
    runFor(0.85f);
    EXPECT_TRUE(Probe::isHealing(*c));
    runFor(0.1f);
    EXPECT_FALSE(Probe::isHealing(*c));
    EXPECT_EQ(Probe::fx(*c), nullptr) << "removed 1.9 s after the first touch";
    Probe::touch(*c, hitOn("Step3", "Wall", Vector3::up()));
    EXPECT_EQ(made, 2);
    // A "Step3" that is not a "Wall" is ignored entirely.
    runFor(2);
    // The 2 s before this outlast the second effect, so it is the missing tag that stops a third
    // one and not an effect still showing.
    Probe::touch(*c, hitOn("Step3", "Untagged", Vector3::up()));
    EXPECT_EQ(made, 2);
}

// The character has no FXPos child here, so there is nothing to attach to: the effect is still
// made, has no parent and keeps the world position its prefab set, far from the character.
TEST_F(ControllerTest, WithoutFXPosTheEffectStandsUnparentedAtItsOwnPlacement) {
    Controller* c = character({0, 50, 0});
    c->healFX = Prefab("Heal", [](Scene&) {
        GameObject* g = GameObject::create("Heal");
        g->transform()->setPosition({7, 0, 0});
        return g;
    });
    tick();
    Probe::touch(*c, hitOn("Step3", "Wall", Vector3::up()));
    ASSERT_TRUE(Probe::fx(*c));
    EXPECT_EQ(Probe::fx(*c)->transform()->parent(), nullptr);
    EXPECT_EQ(Probe::fx(*c)->transform()->position(), Vector3(7, 0, 0));
}

}  // namespace
}  // namespace flume
