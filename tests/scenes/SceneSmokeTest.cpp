/*
 * Runs the same two checks on every scene named in the list at the end, each on its own engine
 * with the shipped content and an empty preference store. Setup only registers the scenes; the
 * test body then loads the one its parameter names. One check steps the scene through 600 frames,
 * the other gathers its control bindings and looks each up in the handler table.
 */
#include <gtest/gtest.h>

#include "platform/core/SceneManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Slider.h"
#include "content/GameContent.h"
#include "scenes/GameHandlers.h"
#include "scenes/GameScenes.h"
#include "support/EngineFixture.h"

namespace flume {
namespace {

class SceneSmoke : public test::EngineFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        previous_ = PlayerPrefs::use(&store_);
        std::string error;
        content_ = GameContent::load(ContentLoader::defaultDirectory(), error);
        ASSERT_TRUE(content_) << error;
        Application::setPlatform(RuntimePlatform::Android);
        registerGameScenes(engine->scenes(), content_);
    }
    // The engine goes while `store_` is still installed, so preferences touched as the scenes are
    // destroyed stay out of the previous store.
    void TearDown() override {
        EngineFixture::TearDown();
        engine.reset();
        PlayerPrefs::use(previous_);
    }
    PrefStore store_;
    PrefStore* previous_ = nullptr;
    std::shared_ptr<GameContent> content_;
};

TEST_P(SceneSmoke, BuildsAndRuns600FramesWithoutAnErrorLine) {
    engine->scenes().loadSceneNow(GetParam());
    EXPECT_EQ(engine->scenes().activeScene().name(), GetParam());
    tick(600);
}

// Every control of the scene is bound to a handler that scenarios can `call` by the same name:
// buttons and pointer triggers with the fixed arguments their names carry, sliders with a value.
TEST_P(SceneSmoke, EveryBindingIsAHandlerScenariosCanCall) {
    engine->scenes().loadSceneNow(GetParam());
    tick(2);
    const HandlerTable& table = GameHandlers::table();
    std::vector<std::string> unknown;
    std::size_t seen = 0;
    // Collects misses instead of stopping at the first, so one failure lists all of a scene's
    // unknown bindings.
    auto known = [&](const std::string& binding, const std::string& asCalled) {
        ++seen;
        if (!table.check(asCalled)) unknown.push_back(binding);
    };
    for (Scene* s : {&engine->scenes().activeScene(), &engine->scenes().persistentScene()}) {
        for (const auto& go : s->objects()) {
            for (Button* b : go->getComponents<Button>())
                for (const auto& e : b->onClick.entries()) known(e.handlerName, e.handlerName);
            for (EventTrigger* t : go->getComponents<EventTrigger>())
                for (const auto& entry : t->triggers)
                    for (const auto& e : entry.callback.entries()) known(e.handlerName, e.handlerName);
            // A slider passes its value at run time, so its name alone lacks the argument:
            // `Handler` is looked up as `Handler(0.5)`.
            for (Slider* sl : go->getComponents<Slider>())
                for (const auto& e : sl->onValueChanged.entries()) known(e.handlerName, e.handlerName + "(0.5)");
        }
    }
    // Without this, a scene where no binding was found would pass with nothing checked.
    EXPECT_GT(seen, 0u);
    std::string list;
    for (const std::string& u : unknown) list += " " + u;
    EXPECT_TRUE(unknown.empty()) << "bindings the handler table does not know:" << list;
}

// Seven names times two tests make 14 runs; a scene left out here gets neither check.
INSTANTIATE_TEST_SUITE_P(EveryScene, SceneSmoke,
                         ::testing::Values("Splash", "MainMenu", "GamePlay", "LevelSelection", "ItemStore", "Playground",
                                           "AdsTest"));

}  // namespace
}  // namespace flume
