// The loading screen's flow: overlay over the old scene, bar filling on real time, the load, the
// fade after the new scene's first frame; a second request ignored; an unknown name refused.
#include <gtest/gtest.h>

#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/loading/LoadingOverlay.h"
#include "platform/loading/LoadingScreenLoader.h"
#include "platform/ui/UiSystem.h"
#include "support/EngineFixture.h"

namespace flume {
namespace {

// Notes the frame of its first update: the new scene's first frame.
class FirstFrame : public Behaviour {
public:
    static inline std::uint64_t frame = 0;
    void update() override {
        if (frame == 0) frame = Time::frameCount();
    }
};

class LoadingScreenLoaderTest : public test::EngineFixture {
protected:
    LoadingScreenLoaderTest() {
        FirstFrame::frame = 0;
        auto& scenes = engine->scenes();
        scenes.registerScene("MainMenu", [this](Scene&) {
            loader = GameObject::create("Loading")->addComponent<LoadingScreenLoader>();
            loader->progressSeconds = 0.1f;  // 6 frames of 1/60 s
            loader->fadeSeconds = 0.05f;     // 3 frames
        });
        scenes.registerScene("GamePlay",
                             [](Scene&) { GameObject::create("Level")->addComponent<FirstFrame>(); });
        scenes.loadSceneNow("MainMenu");
    }
    std::string active() { return engine->scenes().activeScene().name(); }
    LoadingScreenLoader* loader = nullptr;
};

TEST_F(LoadingScreenLoaderTest, ShowsFillsLoadsThenFades) {
    loader->LoadScene("GamePlay");
    EXPECT_TRUE(LoadingScreenLoader::isLoading());
    LoadingOverlay* overlay = LoadingOverlay::find();
    ASSERT_NE(overlay, nullptr);
    EXPECT_FLOAT_EQ(overlay->alpha(), 1.0f);
    // The overlay's full-screen background catches every pointer meanwhile.
    EXPECT_EQ(UiSystem::current().raycast({540, 960})->name(), "Background");

    float last = overlay->progress();
    int frames = 0;
    while (active() == "MainMenu" && frames < 100) {
        tick();
        ++frames;
        EXPECT_GE(overlay->progress(), last);
        last = overlay->progress();
    }
    EXPECT_EQ(active(), "GamePlay");
    EXPECT_GE(frames, 5);
    EXPECT_LE(frames, 8);
    EXPECT_FLOAT_EQ(overlay->progress(), 1.0f);
    ASSERT_EQ(LoadingOverlay::find(), overlay);  // it survived the load

    tick();  // the new scene's first frame, fully covered
    EXPECT_EQ(FirstFrame::frame, Time::frameCount());
    EXPECT_FLOAT_EQ(overlay->alpha(), 1.0f);
    tick(2);
    EXPECT_LT(overlay->alpha(), 1.0f);
    tick(5);
    EXPECT_FALSE(LoadingScreenLoader::isLoading());
    EXPECT_FALSE(overlay->gameObject()->activeSelf());
    EXPECT_EQ(UiSystem::current().raycast({540, 960}), nullptr);
}

TEST_F(LoadingScreenLoaderTest, ASecondRequestIsIgnoredWithOneLine) {
    loader->LoadScene("GamePlay");
    tick(2);
    loader->LoadScene("MainMenu");
    EXPECT_EQ(infoLines(),
              std::vector<std::string>{"Loading screen: already loading \"GamePlay\", ignored \"MainMenu\""});
    tick(30);
    EXPECT_EQ(active(), "GamePlay");
    EXPECT_FALSE(LoadingScreenLoader::isLoading());

    // Once done, the next load goes ahead, from the new scene's own loader, reusing the overlay.
    LoadingOverlay* overlay = LoadingOverlay::find();
    GameObject::create("Loading")->addComponent<LoadingScreenLoader>()->LoadScene("MainMenu");
    EXPECT_EQ(LoadingOverlay::find(), overlay);
    tick(30);
    EXPECT_EQ(active(), "MainMenu");
}

TEST_F(LoadingScreenLoaderTest, LoadsWhileTheGameIsPaused) {
    Time::setTimeScale(0);
    loader->LoadScene("GamePlay");
    tick(30);
    EXPECT_EQ(active(), "GamePlay");
    EXPECT_FALSE(LoadingScreenLoader::isLoading());
}

TEST_F(LoadingScreenLoaderTest, UnknownSceneIsRefused) {
    loader->LoadScene("Credits");
    EXPECT_EQ(takeErrors(), std::vector<std::string>{"Loading screen: no scene named \"Credits\""});
    EXPECT_FALSE(LoadingScreenLoader::isLoading());
    tick(30);
    EXPECT_EQ(active(), "MainMenu");
}

}  // namespace
}  // namespace flume
