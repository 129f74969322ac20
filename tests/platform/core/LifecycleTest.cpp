/*
 * Checks the engine's object lifecycle, transforms, component lookup, services and asserts by
 * running real frames and comparing what happened with exact expected results. Small behaviours
 * append "id:phase" strings to a shared log, which the fixture's constructor empties, so a fixture
 * test sees just its own events. Tests set up objects, drive frames with tick or runFor, then read
 * the log, or a Ref that turns false once its object is gone. The service and invariant tests
 * build their own Engine and do without the fixture, because only one engine may exist at a time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/EngineService.h"
#include "platform/core/Transform.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

namespace flume {
namespace {

// Global rather than a member of the recorder, so the "destroy" entry can still be read after the
// component that wrote it is gone.
std::vector<std::string> g_events;

class Recorder : public Behaviour {
public:
    // Read anew at each callback, so a callback that runs before the id is set logs an empty one,
    // as in ":awake".
    std::string id;
    std::function<void(Recorder&)> onUpdate;
    void awake() override { g_events.push_back(id + ":awake"); }
    void onEnable() override { g_events.push_back(id + ":enable"); }
    void start() override { g_events.push_back(id + ":start"); }
    void fixedUpdate() override { g_events.push_back(id + ":fixed"); }
    void update() override {
        g_events.push_back(id + ":update");
        // Kept last: a hook may destroy this very recorder, so no member may be touched once it
        // returns.
        if (onUpdate) onUpdate(*this);
    }
    void lateUpdate() override { g_events.push_back(id + ":late"); }
    void onDisable() override { g_events.push_back(id + ":disable"); }
    void onDestroy() override { g_events.push_back(id + ":destroy"); }
};

class Lifecycle : public test::EngineFixture {
protected:
    Lifecycle() { g_events.clear(); }
    // Sets the id only after addComponent. On an active object outside a batch or scene builder,
    // awake and enable have already run by then and logged without an id. Tests that need those
    // entries build in a scene, start from an inactive object, or clear the log first.
    Recorder* recorder(GameObject* go, std::string id) {
        auto* r = go->addComponent<Recorder>();
        r->id = std::move(id);
        return r;
    }
};

TEST_F(Lifecycle, CallbackOrderOfASmallScene) {
    // The builder only runs at loadSceneNow. Both ids are set inside it, which is why the awake
    // entries below carry them.
    engine->scenes().registerScene("Small", [this](Scene&) {
        recorder(make("a"), "A");
        recorder(make("b"), "B");
    });
    engine->scenes().loadSceneNow("Small");
    // Awake and enable wait for the builder, then run object by object.
    EXPECT_EQ(g_events, (std::vector<std::string>{"A:awake", "A:enable", "B:awake", "B:enable"}));
    g_events.clear();
    // One frame of 0.02 s holds exactly one fixed step. Unlike awake and enable, these phases go
    // phase by phase: both objects finish one before either begins the next.
    tick(1, 0.02f);
    EXPECT_EQ(g_events, (std::vector<std::string>{"A:start", "B:start", "A:fixed", "B:fixed", "A:update", "B:update",
                                                  "A:late", "B:late"}));
}

TEST_F(Lifecycle, InactiveObjectAwakesOnFirstActivation) {
    GameObject* go = make("sleeper");
    // Switched off before the recorder is added, so adding it runs no callback and the id is in
    // place for the first awake.
    go->setActive(false);
    recorder(go, "S");
    EXPECT_TRUE(g_events.empty());
    tick();
    EXPECT_TRUE(g_events.empty());
    go->setActive(true);
    EXPECT_EQ(g_events, (std::vector<std::string>{"S:awake", "S:enable"}));
    // A second activation brings only enable, since awake runs once in a component's life. Start
    // does not show up either, as no frame runs after the activation.
    go->setActive(false);
    go->setActive(true);
    EXPECT_EQ(g_events, (std::vector<std::string>{"S:awake", "S:enable", "S:disable", "S:enable"}));
}

TEST_F(Lifecycle, ChildFollowsParentActivity) {
    GameObject* parent = make("parent");
    GameObject* child = make("child", parent->transform());
    recorder(child, "C");
    parent->setActive(false);
    // The child's own flag is untouched by the parent; only its state in the hierarchy changes,
    // and that is what triggers disable.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    // Looks at the last entry only, because the awake and enable from adding the recorder were
    // logged before its id was set.
    EXPECT_EQ(g_events.back(), "C:disable");
    g_events.clear();
    tick();
    EXPECT_TRUE(g_events.empty());
}

TEST_F(Lifecycle, FixedStepsFollowScaledTime) {
    recorder(make("f"), "F");
    auto fixedCount = [] { return std::count(g_events.begin(), g_events.end(), std::string("F:fixed")); };
    tick(50, 0.02f);
    EXPECT_EQ(fixedCount(), 50);
    g_events.clear();
    // At scale 0 the frames still run, but no scaled time passes, so no fixed step falls due.
    Time::setTimeScale(0);
    tick(30, 0.02f);
    EXPECT_EQ(fixedCount(), 0);
    Time::setTimeScale(1);
    g_events.clear();
    // 1/3 s divided by 0.02 s is 16.67, hence 16 whole steps; without the cap this frame would run
    // 50.
    tick(1, 1.0f);  // capped at 1/3 s: 16 steps with the remainder carried
    EXPECT_EQ(fixedCount(), 16);
}

TEST_F(Lifecycle, DeferredAndImmediateDestroy) {
    GameObject* parent = make("parent");
    GameObject* child = make("child", parent->transform());
    Recorder* r = recorder(child, "C");
    // Refs are taken while the objects live, since the raw pointers cannot tell afterwards whether
    // their object is gone.
    Ref<GameObject> parentRef(parent), childRef(child);
    Ref<Recorder> rRef(r);
    r->id = "C";
    tick();
    g_events.clear();

    // Only the parent is marked, yet the child and its component go with it at the end of the next
    // frame.
    Object::destroy(parent);
    EXPECT_TRUE(parentRef);  // alive until the end of the frame
    tick();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(rRef);
    // The marked component got no update in its last frame, only its farewells.
    EXPECT_EQ(g_events, (std::vector<std::string>{"C:disable", "C:destroy"}));

    // Nor does one switched off and on again on a marked object.
    Recorder* again = recorder(make("again"), "A");
    tick();
    g_events.clear();
    Object::destroy(again->gameObject());
    // Enabling would normally bring the component back into the frame's calls. On a marked object
    // the enable callback still runs, but no update follows, and a second disable pairs with it
    // before destroy.
    again->setEnabled(false);
    again->setEnabled(true);
    tick();
    EXPECT_EQ(g_events, (std::vector<std::string>{"A:disable", "A:enable", "A:disable", "A:destroy"}));

    GameObject* other = make("other");
    Ref<GameObject> otherRef(other);
    // Takes effect before the call returns, so the Ref is checked without a tick in between.
    Object::destroyImmediate(other);
    EXPECT_FALSE(otherRef);
}

TEST_F(Lifecycle, DestroyInsideACallbackStopsFurtherCallbacks) {
    Recorder* a = recorder(make("a"), "A");
    Recorder* b = recorder(make("b"), "B");
    Ref<Recorder> bRef(b);
    // A was created first and so updates first: B is marked before its own turn and loses both
    // update and late update in this same frame. The hook holds a Ref, not a pointer, because it
    // runs again in later frames when B no longer exists.
    a->onUpdate = [bRef](Recorder&) {
        if (bRef) Object::destroy(bRef->gameObject());
    };
    tick();
    EXPECT_FALSE(bRef);
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), std::string("B:update")), 0);
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), std::string("B:late")), 0);
    EXPECT_EQ(g_events.back(), "B:destroy");

    // Destroying itself immediately in its own update is safe too.
    Recorder* c = recorder(make("c"), "C");
    c->onUpdate = [](Recorder& self) { Object::destroyImmediate(self.gameObject()); };
    // The first frame destroys C in its update; the other two run with it gone, while A's hook
    // finds its Ref false and does nothing.
    tick(3);
}

// On an active object outside a batch, awake runs inside addComponent, so the component is already
// gone when that call returns and its result must not be used.
class SelfDestroyer : public Behaviour {
public:
    void awake() override { Object::destroyImmediate(gameObject()); }
};

TEST_F(Lifecycle, DestroyingItselfAtOnceInAwakeIsSafe) {
    GameObject* loner = make("loner");
    // Must come before addComponent: afterwards the object no longer exists, and making a Ref from
    // it would assert.
    Ref<GameObject> ref(loner);
    loner->addComponent<SelfDestroyer>();
    EXPECT_FALSE(ref);
    // The same inside a construction batch, beside a sibling component that must still wake.
    engine->beginBatch();
    GameObject* pair = make("pair");
    pair->addComponent<SelfDestroyer>();
    // The batch holds awake back until endBatch, so here the object is still alive and a Ref can
    // be made after adding the component.
    Ref<GameObject> pairRef(pair);
    engine->endBatch();
    EXPECT_FALSE(pairRef);
    tick(2);
}

TEST_F(Lifecycle, DelayedDestroyFollowsScaledTime) {
    GameObject* go = make("fx");
    Ref<GameObject> ref(go);
    Object::destroy(go, 1.0f);
    // 0.9 s falls short of the 1 s delay and the next 0.2 s passes it, with a tenth of a second to
    // spare on both sides for whole frames.
    runFor(0.9f);
    EXPECT_TRUE(ref);
    runFor(0.2f);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, TagSearchSeesActiveObjectsOnly) {
    GameObject* a = make("a");
    GameObject* b = make("b");
    GameObject* c = make("c", b->transform());
    for (auto* g : {a, b, c}) g->setTag("Enemy");
    // Takes c out as well, since c hangs below b. Both tag search and find skip it, while the
    // scene's findAny still reaches it.
    b->setActive(false);
    auto found = GameObject::findGameObjectsWithTag("Enemy");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], a);
    EXPECT_EQ(GameObject::find("c"), nullptr);
    EXPECT_EQ(engine->scenes().activeScene().findAny("c"), c);
}

TEST_F(Lifecycle, PrefabBuildsBeforeAwake) {
    Prefab fx("Dust", [](Scene& s) {
        GameObject* g = s.createObject("Dust");
        auto* r = g->addComponent<Recorder>();
        r->id = "late-set";  // set after addComponent, still seen by awake
        return g;
    });
    GameObject* spawned = fx.instantiate({1, 2, 3}, Quaternion::identity());
    EXPECT_EQ(spawned->transform()->position(), (Vector3{1, 2, 3}));
    // Had awake run inside addComponent, the first entry would be ":awake" with no id.
    EXPECT_EQ(g_events.front(), "late-set:awake");
    GameObject* holder = make("holder");
    holder->transform()->setPosition({10, 0, 0});
    GameObject* child = fx.instantiate(holder->transform());
    EXPECT_EQ(child->transform()->parent(), holder->transform());
    // The builder leaves the object at its local origin, so under the holder it lands on the
    // holder's own position.
    EXPECT_EQ(child->transform()->position(), (Vector3{10, 0, 0}));
}

TEST_F(Lifecycle, ComponentSearchThroughTheHierarchy) {
    GameObject* root = make("root");
    GameObject* a = make("a", root->transform());
    GameObject* b = make("b", a->transform());
    GameObject* c = make("c", root->transform());
    Recorder* rb = recorder(b, "B");
    Recorder* rc = recorder(c, "C");
    EXPECT_EQ(root->getComponentInChildren<Recorder>(), rb);  // depth first: a's subtree before c
    EXPECT_EQ(root->getComponentsInChildren<Recorder>(), (std::vector<Recorder*>{rb, rc}));
    // The upward search begins with the object itself, so b finds its own recorder. From a it
    // passes a and root, which have none, and never looks down to b.
    EXPECT_EQ(b->getComponentInParent<Recorder>(), rb);
    EXPECT_EQ(a->getComponentInParent<Recorder>(), nullptr);
    a->setActive(false);
    EXPECT_EQ(root->getComponentInChildren<Recorder>(), rc);
    // The argument lets the search include inactive objects, so b is found again under the
    // inactive a.
    EXPECT_EQ(root->getComponentInChildren<Recorder>(true), rb);
}

TEST_F(Lifecycle, TransformHierarchy) {
    GameObject* p = make("p");
    p->transform()->setPosition({0, 0, 10});
    // A yaw of 90 degrees turns local +z into world +x, so the child's offset (0, 0, 1) ends up at
    // world (1, 0, 10).
    p->transform()->setEulerAngles({0, 90, 0});
    GameObject* c = make("c", p->transform());
    c->transform()->setLocalPosition({0, 0, 1});
    EXPECT_NEAR(c->transform()->position().x, 1, 1e-5f);
    EXPECT_NEAR(c->transform()->position().z, 10, 1e-5f);
    c->transform()->setParent(nullptr);  // keeps the world pose
    EXPECT_NEAR(c->transform()->position().x, 1, 1e-5f);
    EXPECT_NEAR(c->transform()->eulerAngles().y, 90, 1e-3f);
    // Detached, the child's local position equals its world one, (1, 0, 10). Those numbers stay
    // and are now read relative to p, so the world position changes.
    c->transform()->setParent(p->transform(), false);  // keeps the local values
    EXPECT_NEAR(c->transform()->localPosition().x, 1, 1e-5f);
    EXPECT_EQ(p->transform()->find("c"), c->transform());
    // An index past the last child gives null.
    EXPECT_EQ(p->transform()->getChild(5), nullptr);
}

// The engine calls a behaviour only in the phases its class has its own callback for; these are
// the ways a class can come by one.
class UpdatesInBase : public Behaviour {
public:
    int updates = 0;
    void update() override { ++updates; }
};
// Declares no callback itself; update comes from the class in between, so looking only at a
// class's own declarations would miss it.
class InheritsUpdate : public UpdatesInBase {};
// The private override cannot be named from outside the class, but a virtual call through the base
// still reaches it.
class PrivateLateUpdate : public Behaviour {
public:
    int lates = 0;

private:
    void lateUpdate() override { ++lates; }
};
class FixedOnly : public Behaviour {
public:
    int fixed = 0;
    void fixedUpdate() override { ++fixed; }
};

TEST_F(Lifecycle, FramePhasesReachEveryClassThatHasThem) {
    GameObject* go = make("phases");
    auto* inherits = go->addComponent<InheritsUpdate>();
    auto* late = go->addComponent<PrivateLateUpdate>();
    auto* fixed = go->addComponent<FixedOnly>();
    tick(3, 0.02f);
    EXPECT_EQ(inherits->updates, 3);
    EXPECT_EQ(late->lates, 3);
    EXPECT_EQ(fixed->fixed, 3);
    // Taken out and put back: in every list once, not twice.
    inherits->setEnabled(false);
    inherits->setEnabled(true);
    tick(1, 0.02f);
    // One more than before; a double entry in the list would make it 5.
    EXPECT_EQ(inherits->updates, 4);
}

// A class with a second base: the lookup by class must land on that base's part of the object.
struct Scored {
    virtual ~Scored() = default;
    int score = 7;
};
// The Scored part lies at another address than the Behaviour part, so a lookup that returned the
// component's address unadjusted would fail both the pointer and the score check.
class ScoredBehaviour : public Behaviour, public Scored {};

TEST_F(Lifecycle, ComponentLookupFindsEachBaseOfAClass) {
    GameObject* go = make("scored");
    auto* sb = go->addComponent<ScoredBehaviour>();
    auto* r = recorder(go, "R");
    for (int round = 0; round < 2; ++round) {  // the second round answers from what the first learnt
        EXPECT_EQ(go->getComponent<Scored>(), static_cast<Scored*>(sb));
        EXPECT_EQ(go->getComponent<Scored>()->score, 7);
        EXPECT_EQ(go->getComponent<Recorder>(), r);
        EXPECT_EQ(go->getComponents<Behaviour>(), (std::vector<Behaviour*>{sb, r}));
    }
}

TEST_F(Lifecycle, WorldPosesFollowEveryChangeAbove) {
    GameObject* a = make("a");
    GameObject* b = make("b", a->transform());
    GameObject* c = make("c", b->transform());
    c->transform()->setLocalPosition({1, 0, 0});
    EXPECT_EQ(c->transform()->position(), (Vector3{1, 0, 0}));  // read once, so it is kept
    a->transform()->setPosition({0, 5, 0});
    EXPECT_EQ(c->transform()->position(), (Vector3{1, 5, 0}));
    // The parent's scale stretches the offset below it: 1 along x becomes 2, while a's own
    // position stays.
    a->transform()->setLocalScale({2, 2, 2});
    EXPECT_EQ(c->transform()->position(), (Vector3{2, 5, 0}));
    EXPECT_EQ(c->transform()->lossyScale(), (Vector3{2, 2, 2}));
    // A yaw of 90 degrees turns the local offset +x into -z, and a's scale doubles it to -2.
    b->transform()->setEulerAngles({0, 90, 0});
    EXPECT_NEAR(c->transform()->position().z, -2, 1e-5f);
    GameObject* d = make("d");
    d->transform()->setPosition({0, 0, 100});
    c->transform()->setParent(d->transform(), false);  // keeps local values: a new world pose
    EXPECT_EQ(c->transform()->position(), (Vector3{1, 0, 100}));
}

// A move or a turn read back at once (the part it changed worked out alone) gives to the bit what
// the same changes give read only at the end, the whole pose worked out afresh; so do the children.
TEST_F(Lifecycle, WorldPosesReadBetweenMovesAndTurnsAreTheSame) {
    struct Rig {
        Transform *mover, *child;
    };
    auto rig = [&](const std::string& name) {
        // The base is turned and unevenly scaled so that every conversion between world and local
        // values really computes and rounds something.
        GameObject* base = make(name);
        base->transform()->setPositionAndRotation({3, -2, 7}, Quaternion::euler(10, 35, -20));
        base->transform()->setLocalScale({1.5f, 0.5f, 2});
        GameObject* mover = make(name + "Mover", base->transform());
        GameObject* child = make(name + "Child", mover->transform());
        child->transform()->setLocalPosition({0.3f, 1.1f, -0.7f});
        return Rig{mover->transform(), child->transform()};
    };
    // Two rigs with identical numbers get identical changes; only the first is also read in
    // between.
    Rig read = rig("read"), plain = rig("plain");
    const Vector3 point{-4, 9, 12};
    for (int step = 0; step < 20; ++step) {
        const float s = static_cast<float>(step);
        // Steps 2, 5, 8 and so on skip the extra reads, so several changes pile up there in both
        // rigs.
        const bool reading = step % 3 != 2;  // some steps read nothing in between
        for (Rig* r : {&read, &plain}) {
            const bool between = r == &read && reading;
            r->mover->lookAt(point + Vector3{s, 0, 0});
            if (between) (void)r->mover->position();
            // Both rigs read position and direction here because the new value depends on them.
            // They differ only by the discarded reads around the changes.
            r->mover->setPosition(r->mover->position() + r->mover->forward() * 0.7f);
            if (between) (void)r->mover->rotation();
            r->mover->setLocalRotation(r->mover->localRotation() * Quaternion::euler(0, s, 0));
            if (between) (void)r->child->position();
            r->mover->setLocalPosition(r->mover->localPosition() + Vector3{0.1f, 0, s * 0.01f});
            if (between) (void)r->mover->eulerAngles();
        }
        // Asserts stop at the first step that differs, since each step builds on the one before
        // and later differences would say nothing new.
        ASSERT_EQ(read.mover->position(), plain.mover->position()) << step;
        ASSERT_EQ(read.mover->rotation(), plain.mover->rotation()) << step;
        ASSERT_EQ(read.child->position(), plain.child->position()) << step;
        ASSERT_EQ(read.child->rotation(), plain.child->rotation()) << step;
        ASSERT_EQ(read.child->lossyScale(), plain.child->lossyScale()) << step;
    }
}

class Counter : public EngineService {
public:
    int value = 0;
};

TEST(EngineServices, EachEngineHasItsOwn) {
    for (int run = 0; run < 3; ++run) {
        Engine engine;
        // The first request makes the service and later ones return that same object, as the
        // address checks below confirm.
        Counter& c = engine.service<Counter>();
        EXPECT_EQ(c.value, 0) << "run " << run;  // never the last engine's, even at its address
        c.value = 5;
        EXPECT_EQ(&engine.service<Counter>(), &c);
        EXPECT_EQ(engine.findService<Counter>(), &c);
    }
}

// No fixture empties this log, so the test that reads it clears it first.
std::vector<std::string> g_hooks;

class Late : public EngineService {
public:
    void animate() override { g_hooks.push_back(name() + " animate"); }
    virtual std::string name() const { return "late"; }

private:
    void afterUpdate() override { g_hooks.push_back(name() + " after update"); }  // out of reach: counted
};
// Adds no hook of its own but inherits both, even the private one. They log through the virtual
// name, so its entries read "late too".
class LateToo : public Late {
public:
    std::string name() const override { return "late too"; }
};
class Early : public EngineService {
public:
    int order() const override { return -1; }
    void beginFrame() override {
        g_hooks.push_back("early begin");
        // A request in a later frame would return the service already made, not add another.
        Engine::current().service<LateToo>();  // made during a hook: from the next hook on
    }
    void endFrame() override { g_hooks.push_back("early end"); }
};

TEST(EngineServices, EachRunsAtTheHooksItHasInOrder) {
    // The set of hooks is worked out from the class at compile time, so a wrong set stops the
    // build before the test can run.
    static_assert(detail::serviceHooksOf<Early>() == (kBeginFrameHook | kEndFrameHook));
    static_assert(detail::serviceHooksOf<LateToo>() == (kAfterUpdateHook | kAnimateHook));
    static_assert(detail::serviceHooksOf<Counter>() == 0);
    g_hooks.clear();
    Engine engine;
    engine.service<Late>();
    engine.service<Early>();
    engine.tick(0.02f);
    // Each hook goes through all its services before the next hook begins. LateToo, made during
    // the begin hook, already takes part in the rest of this frame, after Late.
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"early begin", "late after update", "late too after update",
                                                 "late animate", "late too animate", "early end"}));
}

// Asserts are live in the test build: a broken engine invariant stops the program.
// A build without child processes (WebAssembly) or with asserts compiled out has no death to see.
TEST(EngineInvariants, ASecondEngineWhileOneRunsAsserts) {
#if GTEST_HAS_DEATH_TEST && !defined(NDEBUG)
    // This style starts the child process by running the test program anew up to the death
    // statement, instead of forking from a process that may have threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Engine engine;
    EXPECT_DEATH({ Engine second; }, "one engine at a time");
#else
    GTEST_SKIP() << "death tests need child processes and live asserts";
#endif
}

// Every test build keeps the asserts, the browser's too, whose game is built without them.
TEST(EngineInvariants, AssertsAreLiveInTheTestBuild) {
#ifdef NDEBUG
    FAIL() << "the tests are built with NDEBUG: the engine's asserts are compiled out";
#endif
}

// Misuses that would corrupt the engine's state without a word stop at the entry point instead.
TEST(EngineInvariants, MisusesThatWouldCorruptStateQuietlyAssert) {
#if GTEST_HAS_DEATH_TEST && !defined(NDEBUG)
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The misuses are plain function pointers, so their lambdas capture nothing and get the engine
    // as an argument. The message is a regular expression, matched against what the dying process
    // prints.
    struct Case {
        const char* name;
        void (*misuse)(Engine&);
        const char* message;
    } cases[] = {
        {"a Ref from a pointer kept past its object",
         [](Engine&) {
             GameObject* go = GameObject::create("Gone");
             Object::destroyImmediate(go);
             Ref<GameObject> stale(go);
         },
         // A sanitizer's build stops already at the read of the freed object.
         "a Ref made from an object that is gone|heap-use-after-free"},
        {"a frame inside a frame", [](Engine& e) { e.tick(0.02f, [&e] { e.tick(0.02f); }); }, "a frame started inside a frame"},
        {"a load inside a scene's builder",
         [](Engine& e) {
             // The builder asks for a load while its own scene is still being built; the load
             // below is what sets it off.
             e.scenes().registerScene("Outer", [](Scene&) { SceneManager::get().loadSceneNow("Outer"); });
             e.scenes().loadSceneNow("Outer");
         },
         "from inside a scene's builder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The engine is made inside the statement, so it lives only in the child process, and
        // every case starts with a fresh one.
        EXPECT_DEATH(
            {
                Engine engine;
                c.misuse(engine);
            },
            c.message);
    }
#else
    GTEST_SKIP() << "death tests need child processes and live asserts";
#endif
}

}  // namespace
}  // namespace flume
