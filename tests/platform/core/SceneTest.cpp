#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>


#include "platform/core/Application.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

namespace flume {
namespace {

class Counter : public Behaviour {
public:
    int updates = 0, ticks = 0;
    void update() override { ++updates; }
    Routine Tick() {
        for (;;) {
            co_await WaitForSeconds{0.1f};
            ++ticks;
        }
    }
};

class Scenes : public test::EngineFixture {
protected:
    void SetUp() override {
        engine->scenes().registerScene("One", [](Scene&) { GameObject::create("in-one"); });
        engine->scenes().registerScene("Two", [](Scene&) { GameObject::create("in-two"); });
    }
};

TEST_F(Scenes, LoadReplacesAtTheEndOfTheFrameKeepingSurvivors) {
    engine->scenes().loadSceneNow("One");
    GameObject* keeper = make("keeper");
    keeper->dontDestroyOnLoad();
    auto* counter = keeper->addComponent<Counter>();
    counter->startCoroutine(counter->Tick());
    Ref<GameObject> inOne(GameObject::find("in-one"));

    std::vector<std::string> loaded;
    engine->scenes().sceneLoaded.add([&](Scene& s, LoadSceneMode) { loaded.push_back(s.name()); });
    SceneManager::LoadScene("Two");
    EXPECT_EQ(engine->scenes().activeScene().name(), "One");  // not yet
    tick(1, 0.1f);
    EXPECT_EQ(engine->scenes().activeScene().name(), "Two");
    EXPECT_EQ(loaded, std::vector<std::string>{"Two"});
    EXPECT_FALSE(inOne);
    ASSERT_NE(GameObject::find("keeper"), nullptr);
    ASSERT_NE(GameObject::find("in-two"), nullptr);
    tick(5, 0.1f);
    EXPECT_EQ(counter->ticks, 6);  // the survivor's routine goes on across the load
}

TEST_F(Scenes, UnknownNameChangesNothing) {
    engine->scenes().loadSceneNow("One");
    SceneManager::LoadScene("Nowhere");
    tick();
    EXPECT_EQ(engine->scenes().activeScene().name(), "One");
    EXPECT_EQ(takeErrors().size(), 1u);
}

TEST_F(Scenes, TenThousandFramesWithEverythingInFlight) {
    // Objects spawned, timed, routed and destroyed every frame, a scene load every 500 frames:
    // nothing leaks and nothing dangles (this runs under the sanitizers too).
    engine->scenes().loadSceneNow("One");
    Random::initState(7);
    std::size_t baseline = 0;
    for (int frame = 0; frame < 10000; ++frame) {
        GameObject* g = make("spawn");
        auto* c = g->addComponent<Counter>();
        c->startCoroutine(c->Tick());
        c->invoke("bye", Random::range(0.0f, 0.3f), [g] { Object::destroy(g); });
        if (Random::range(0, 4) == 0) Object::destroy(g, 0.05f);
        if (Random::range(0, 10) == 0) Object::destroyImmediate(g);
        if (frame % 500 == 499) SceneManager::LoadScene(frame % 1000 == 999 ? "One" : "Two");
        engine->tick(1.0f / 60);
        if (frame == 999) baseline = engine->counts().objects;
    }
    tick(30);
    EXPECT_LE(engine->counts().objects, baseline + 5);
    EXPECT_LE(engine->counts().routines, 2u);
    EXPECT_EQ(engine->counts().timers, 0u);
}

TEST(ApplicationUrls, OnlyWebAndStoreAddressesOpen) {
    Engine engine;
    auto log = std::make_shared<CaptureSink>();
    Log::addSink(log);
    const std::pair<const char*, bool> cases[] = {
        {"https://example.org/privacy", true}, {"http://example.org", true}, {"market://details?id=com.x", true},
        {"file:///etc/passwd", false},        {"-h", false},                 {"javascript:alert(1)", false},
        {"https://", false},                  {"", false},                   {"https://a\nerror: forged", false},
    };
    for (auto [url, ok] : cases) EXPECT_EQ(Application::openURL(url), ok) << url;
    EXPECT_EQ(Application::openedUrls().size(), 3u);
    ASSERT_EQ(log->errors().size(), 6u);
    // The refused address is shown escaped inside its quotes: it cannot start a line of its own.
    EXPECT_EQ(log->errors().back(),
              "openURL refused an address that is not http, https or market: \"https://a\\nerror: forged\"");
    Log::removeSink(log);
}

// This process's children that have ended and nobody has reaped.
int zombieChildren() {
    int zombies = 0;
    for (const auto& e : std::filesystem::directory_iterator("/proc")) {
        std::ifstream stat(e.path() / "stat");
        std::string line;
        if (!std::getline(stat, line)) continue;
        // pid (name) state ppid ...: the name may hold spaces, so read after its closing bracket.
        std::istringstream rest(line.substr(line.rfind(')') + 1));
        char state = 0;
        long ppid = 0;
        if (rest >> state >> ppid && state == 'Z' && ppid == ::getpid()) ++zombies;
    }
    return zombies;
}

// In the window an address goes to the desktop's opener, a child process: each is reaped when it
// ends, however many the player opens. A script that ends at once stands in for the opener.
TEST(ApplicationUrls, OpenersAreReapedWhenTheyEnd) {
    const auto bin = std::filesystem::temp_directory_path() / ("flume-opener-" + std::to_string(::getpid()));
    std::filesystem::create_directories(bin);
    std::ofstream(bin / "xdg-open") << "#!/bin/sh\nexit 0\n";
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (bin.string() + ":" + path).c_str(), 1);

    Engine engine;
    Application::state().launchOpener = true;
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(Application::openURL("https://example.org/" + std::to_string(i)));
    int zombies = 5;
    for (int wait = 0; wait < 200 && (zombies = zombieChildren()) > 0; ++wait) ::usleep(10000);
    EXPECT_EQ(zombies, 0);

    ::setenv("PATH", path.c_str(), 1);
    std::filesystem::remove_all(bin);
}

TEST(RandomGenerator, SeedRepeatsAndRangesHold) {
    Random::initState(42);
    std::vector<int> a;
    for (int i = 0; i < 100; ++i) a.push_back(Random::range(0, 3));
    Random::initState(42);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(Random::range(0, 3), a[i]);
    for (int i = 0; i < 1000; ++i) {
        int v = Random::range(-2, 2);
        EXPECT_TRUE(v >= -2 && v < 2);
        float f = Random::value();
        EXPECT_TRUE(f >= 0 && f <= 1);
    }
    EXPECT_EQ(Random::range(5, 5), 5);
}

}  // namespace
}  // namespace flume
