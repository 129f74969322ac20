// The table of handlers a scenario may call knows every binding of every control of every scene,
// with its fixed arguments, so that `call` reaches whatever a finger can.
#include <gtest/gtest.h>

#include <set>

#include "content/GameContent.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Slider.h"
#include "scenes/GameHandlers.h"
#include "scenes/GameScenes.h"
#include "support/EngineFixture.h"

namespace flume {
namespace {

// Runs the game's real scenes on a private preference store and compares them with the handler
// table from two sides. One test loads each registered scene in turn, walks its live objects and
// asks the table to check the handler names found on their controls. The other makes calls by text
// and reads the status that comes back, using a stored preference as proof that a call ran. Setup
// must swap the store in before any scene loads, and teardown swaps it back last.
class GameHandlersTest : public test::EngineFixture {
protected:
    void SetUp() override {
        previous_ = PlayerPrefs::use(&store_);
        std::string error;
        content_ = GameContent::load(ContentLoader::defaultDirectory(), error);
        ASSERT_TRUE(content_) << error;
        Application::setPlatform(RuntimePlatform::Android);
        registerGameScenes(engine->scenes(), content_);
    }
    void TearDown() override {
        // The order matters: the engine goes while store_ is still in use, so a preference touched
        // during its destruction stays out of the previous store. Without the last step
        // PlayerPrefs would keep a pointer to a member that dies with the fixture.
        EngineFixture::TearDown();
        engine.reset();
        PlayerPrefs::use(previous_);
    }
    PrefStore store_;
    PrefStore* previous_ = nullptr;
    std::shared_ptr<GameContent> content_;
};

TEST_F(GameHandlersTest, KnowsEveryBindingOfEveryScene) {
    const HandlerTable& table = GameHandlers::table();
    std::set<std::string> unknown;
    std::size_t seen = 0;
    for (const std::string& scene : engine->scenes().sceneNames()) {
        engine->scenes().loadSceneNow(scene);
        tick(2);
        // Objects in the persistent scene are visited again for every scene loaded, so their
        // bindings add to the count more than once.
        for (Scene* s : {&engine->scenes().activeScene(), &engine->scenes().persistentScene()}) {
            for (const auto& go : s->objects()) {
                // Buttons and pointer triggers carry their fixed arguments in the name...
                auto fixed = [&](const std::string& binding) {
                    ++seen;
                    if (!table.check(binding)) unknown.insert(scene + ": " + binding);
                };
                for (Button* b : go->getComponents<Button>())
                    for (const auto& e : b->onClick.entries()) fixed(e.handlerName);
                for (EventTrigger* t : go->getComponents<EventTrigger>())
                    for (const auto& entry : t->triggers)
                        for (const auto& e : entry.callback.entries()) fixed(e.handlerName);
                // ...a slider passes its value.
                for (Slider* sl : go->getComponents<Slider>())
                    for (const auto& e : sl->onValueChanged.entries()) {
                        ++seen;
                        // A slider's entry is checked with a sample number added, so a handler
                        // named A.b is looked up as A.b(0.5).
                        if (!table.check(e.handlerName + "(0.5)")) unknown.insert(scene + ": " + e.handlerName);
                    }
            }
        }
    }
    // With no bindings found the set of unknown ones would be empty too, so this keeps the test
    // from passing on nothing.
    EXPECT_GT(seen, 20u);
    EXPECT_TRUE(unknown.empty()) << [&] {
        std::string list;
        for (const auto& u : unknown) list += "\n  " + u;
        return "bindings the handler table does not know:" + list;
    }();
}

TEST_F(GameHandlersTest, CallsALiveComponentAndSaysWhatStoppedIt) {
    const HandlerTable& table = GameHandlers::table();
    engine->scenes().loadSceneNow("MainMenu");
    tick(2);
    EXPECT_EQ(table.call("levelManager1.levelSetting(3)", engine->scenes()).status, HandlerCall::Status::Done);
    EXPECT_EQ(PlayerPrefs::getInt("Level_Number"), 3);
    // The table knows this handler and accepts its argument, but the main menu has no live
    // component to receive it.
    EXPECT_EQ(table.call("playerStoreManager.BtnController(\"Next\")", engine->scenes()).status,
              HandlerCall::Status::NoLiveComponent);
    // The quotes make the argument a string where a number is expected, and the result carries the
    // accepted form.
    HandlerCall bad = table.call("levelManager1.levelSetting(\"3\")", engine->scenes());
    EXPECT_EQ(bad.status, HandlerCall::Status::BadArguments);
    EXPECT_EQ(bad.expected, "levelManager1.levelSetting(N)");
    EXPECT_EQ(table.call("levelManager1.levelSetting", engine->scenes()).status, HandlerCall::Status::BadArguments);
    EXPECT_EQ(table.call("levelManager1.Nothing", engine->scenes()).status, HandlerCall::Status::Unknown);
    EXPECT_EQ(PlayerPrefs::getInt("Level_Number"), 3);
}

}  // namespace
}  // namespace flume
