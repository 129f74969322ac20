#include <gtest/gtest.h>

#include "platform/core/SceneManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefStore.h"
#include "content/GameContent.h"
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

INSTANTIATE_TEST_SUITE_P(EveryScene, SceneSmoke,
                         ::testing::Values("Splash", "MainMenu", "GamePlay", "LevelSelection", "ItemStore", "Playground",
                                           "AdsTest"));

}  // namespace
}  // namespace flume
