// Main-menu navigation: the start state, every handler with its click (or none), the Escape latch
// and the privacy panel that blocks it, the shared instance, and starting play with or without ads.
#include <string>
#include <vector>

#include "frontend/FrontendFixture.h"
#include "platform/core/Application.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInputBackend.h"
#include "platform/loading/LoadingScreenLoader.h"

namespace flume {
namespace {

class MainMenuControllerTest : public test::FrontendFixture {
protected:
    // Each screen has an object of its own; `shared` belongs to the main menu and the store.
    MainMenuController* scene() {
        menu = makeMenu();
        mainA = object("MainPanel");
        storeA = object("StorePanel");
        levelsA = object("LevelsPanel");
        shared = object("CoinsBar");
        privacy = object("PrivacyPanel");
        exitPanel = object("ExitPanel", false);
        menu->MainMenu = {mainA, shared};
        menu->Store = {storeA, shared};
        menu->levelsSelection = {levelsA};
        menu->PrivacyPanel = privacy;
        menu->ExitPanel = exitPanel;
        menu->privacyPolicyUrl = "https://flume.example/privacy";
        return menu;
    }
    // Shown state of main, store, levels, shared, privacy, exit.
    std::vector<bool> state() const {
        return {mainA->activeSelf(),  storeA->activeSelf(),  levelsA->activeSelf(),
                shared->activeSelf(), privacy->activeSelf(), exitPanel->activeSelf()};
    }
    ScriptedInputBackend& keys() { return *Input::system().scripted(); }

    MainMenuController* menu = nullptr;
    GameObject *mainA = nullptr, *storeA = nullptr, *levelsA = nullptr, *shared = nullptr, *privacy = nullptr,
               *exitPanel = nullptr;
};

TEST_F(MainMenuControllerTest, StartShowsOnlyTheMainMenuWhateverTheSceneSaysAndRunsTimeAgain) {
    Time::setTimeScale(0);  // as a level left paused
    scene();
    mainA->setActive(false);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    tick();
    // The two panels keep their scene state: privacy shown, exit hidden. The shared object is
    // shown with the main menu, then hidden with the store.
    EXPECT_EQ(state(), (std::vector<bool>{true, false, false, false, true, false}));
    EXPECT_EQ(MainMenuController::instance.get(), menu);
}

TEST_F(MainMenuControllerTest, HandlersMoveBetweenScreensAndClickFirstExceptAcceptExitYesAndExitNo) {
    scene();
    privacy->setActive(false);
    tick();
    using H = void (MainMenuController::*)();
    struct Step {
        const char* name;
        H handler;
        bool click;
        std::vector<bool> after;  // main, store, levels, shared, privacy, exit
    };
    const std::vector<Step> steps = {
        {"mainToStoreNext", &MainMenuController::mainToStoreNext, true, {false, true, false, true, false, false}},
        {"StoreToLevelsNext", &MainMenuController::StoreToLevelsNext, true, {false, false, true, false, false, false}},
        {"levelsToStoreBack", &MainMenuController::levelsToStoreBack, true, {false, true, false, true, false, false}},
        {"storeToMainBack", &MainMenuController::storeToMainBack, true, {true, false, false, false, false, false}},
        {"mainToPrivacyNext", &MainMenuController::mainToPrivacyNext, true, {true, false, false, false, true, false}},
        {"PrivacyToMainBack", &MainMenuController::PrivacyToMainBack, true, {true, false, false, true, false, false}},
        {"mainToPrivacyNext", &MainMenuController::mainToPrivacyNext, true, {true, false, false, true, true, false}},
        {"PolicyDecline", &MainMenuController::PolicyDecline, true, {true, false, false, true, false, false}},
        {"mainToPrivacyNext", &MainMenuController::mainToPrivacyNext, true, {true, false, false, true, true, false}},
        {"PolicyAccept", &MainMenuController::PolicyAccept, false, {true, false, false, true, false, false}},
        {"mainToPrivacyNext", &MainMenuController::mainToPrivacyNext, true, {true, false, false, true, true, false}},
        {"OpenPrivacyUrl", &MainMenuController::OpenPrivacyUrl, true, {true, false, false, true, false, false}},
        {"ExitNo", &MainMenuController::ExitNo, false, {true, false, false, true, false, false}},
        {"ExitYes", &MainMenuController::ExitYes, false, {true, false, false, true, false, false}},
    };
    // Handlers are called through a local pointer: GCC 12 with -O2 and UBSan miscompiles
    // `member->*handler` inside a loop (it loses `this`).
    MainMenuController* m = menu;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        const bool privacyBefore = PlayerPrefs::getInt(PrefKeys::Privacy) == 1;
        (m->*s.handler)();
        EXPECT_EQ(clicked(), s.click);
        EXPECT_EQ(state(), s.after);
        const std::string name = s.name;
        // Only accepting the policy and opening its page remember it.
        const bool remembers = name == "PolicyAccept" || name == "OpenPrivacyUrl";
        EXPECT_EQ(PlayerPrefs::getInt(PrefKeys::Privacy) == 1, privacyBefore || remembers);
        if (remembers) prefs.deleteAll();
    }
    EXPECT_EQ(Application::openedUrls(), std::vector<std::string>{"https://flume.example/privacy"});
    EXPECT_TRUE(Application::quitRequested());
}

TEST_F(MainMenuControllerTest, EscapeOpensTheQuitPanelOnceUntilExitNoAndNeverOverThePrivacyPanel) {
    scene();
    privacy->setActive(false);
    tick();
    keys().pressKey(KeyCode::Escape);
    tick();
    EXPECT_EQ(state(), (std::vector<bool>{true, false, false, false, false, true}));
    exitPanel->setActive(false);  // held on: the latch keeps it from opening again
    tick(3);
    EXPECT_FALSE(exitPanel->activeSelf());
    menu->ExitNo();
    tick();  // still held: opens again on the next frame
    EXPECT_TRUE(exitPanel->activeSelf());
    EXPECT_FALSE(clicked());

    using H = void (MainMenuController::*)();
    MainMenuController* m = menu;  // see the handler table above
    for (H closer : {&MainMenuController::PrivacyToMainBack, &MainMenuController::PolicyDecline,
                     &MainMenuController::PolicyAccept, &MainMenuController::OpenPrivacyUrl}) {
        menu->ExitNo();
        menu->mainToPrivacyNext();
        tick(2);
        EXPECT_FALSE(exitPanel->activeSelf());
        (m->*closer)();
        tick();
        EXPECT_TRUE(exitPanel->activeSelf());
    }
    keys().releaseKey(KeyCode::Escape);
    menu->ExitNo();
    tick(2);
    EXPECT_FALSE(exitPanel->activeSelf());
}

TEST_F(MainMenuControllerTest, ASecondControllerRemovesItsOwnObjectWhileTheFirstLives) {
    MainMenuController* first = scene();
    tick();
    GameObject* copyObject = make("Copy");
    Ref<MainMenuController> copy(copyObject->addComponent<MainMenuController>());
    Ref<GameObject> copyRef(copyObject);
    copy->MainMenu = {levelsA};  // its start would show the level list: it never runs
    tick();
    EXPECT_FALSE(copyRef);
    EXPECT_EQ(MainMenuController::instance.get(), first);
    EXPECT_FALSE(levelsA->activeSelf());

    Object::destroy(first->gameObject());
    tick();
    EXPECT_FALSE(MainMenuController::instance);
    auto* next = make("NextVisit")->addComponent<MainMenuController>();
    EXPECT_EQ(MainMenuController::instance.get(), next);
}

TEST_F(MainMenuControllerTest, PlayLoadsTheGameplaySceneWithTheLoadingAdsWhenAnAdManagerLives) {
    for (bool withAds : {false, true}) {
        SCOPED_TRACE(withAds ? "with an ad manager" : "without");
        restartEngine();
        engine->scenes().registerScene("GamePlay", [](Scene&) {});
        scene();
        AdsManager* ads = nullptr;
        if (withAds) {
            ads = make("AdsManager")->addComponent<AdsManager>();
            ads->IsOnce = true;  // the loading-time ads clear the pause latch
        }
        menu->Loading = make("Loading")->addComponent<LoadingScreenLoader>();
        tick();
        menu->levelsToGamePlay();
        EXPECT_TRUE(clicked());
        if (ads) {
            EXPECT_FALSE(ads->IsOnce);
        }
        runFor(1);
        EXPECT_EQ(engine->scenes().activeScene().name(), "GamePlay");
    }
}

}  // namespace
}  // namespace flume
