#pragma once
// A gameplay scene as the scene builder lays one out, small: the level controller with its labels,
// panels, dialogs and sounds; level contents, start points and rider models side by side under
// their parents; a loading-screen loader. "GamePlay" builds it (so Retry and Next really reload it)
// and "MainMenu" is an empty scene. The fixture gives each test a fresh in-memory preference store
// and clears the statics that outlive scenes.
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "ads/MobAdsNetwork.h"
#include "ads/RewardedVideo.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Application.h"
#include "platform/core/Quaternion.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/loading/LoadingScreenLoader.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefKeys.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Text.h"
#include "playflow/gameManager.h"
#include "support/EngineFixture.h"

namespace flume {

// The controller's private state and steps, for the tests only.
struct gameManagerProbe {
    static void GameTimer(gameManager& g) { g.GameTimer(); }
    static void startGameCompleted(gameManager& g) { g.startCoroutine(g.GameCompleted()); }
    static bool IsCompleted(const gameManager& g) { return g.IsCompleted; }
    static float minutes(const gameManager& g) { return g.minutes; }
    static float seconds(const gameManager& g) { return g.seconds; }
    static float miliseconds(const gameManager& g) { return g.miliseconds; }
};

namespace test {

struct LevelOptions {
    int records = 3;           // AllLevelsData entries
    int levelChildren = 5;     // children of LevelParent and PositionParent
    int riders = 3;            // children of PlayerParent
    int sceneLevelNumber = 0;  // LevelNumber as the scene sets it
    float raceStartCount = 3;
    std::string objective;  // the objective typewriter's text
};

// Everything the tests look at, found again after every load.
struct Level {
    gameManager* gm = nullptr;
    std::vector<GameObject*> contents, starts, riders, dialogs;
    GameObject *hud = nullptr, *timeUi = nullptr, *alarm = nullptr, *objective = nullptr;
    GameObject *startPanel = nullptr, *pausePanel = nullptr;
    Text *startLabel = nullptr, *pauseLabel = nullptr, *score = nullptr, *total = nullptr, *clock = nullptr,
         *objectiveLabel = nullptr;

    static std::string text(const Text* t) { return t ? t->textUtf8() : "<none>"; }
    static bool shown(const GameObject* g) { return g && g->activeSelf(); }
};

inline AudioSource* makeSource(const std::string& name, Transform* parent) {
    auto* s = GameObject::create(name, parent)->addComponent<AudioSource>();
    s->playOnAwake = false;
    s->clip = AudioClip::silence(name, 30);
    return s;
}

inline Text* makeLabel(const std::string& name, Transform* parent, const std::string& initial = "") {
    auto* t = GameObject::create(name, parent)->addComponent<Text>();
    t->setText(initial);
    return t;
}

// Builds the scene's objects; the controller's awake runs when the builder's batch closes.
inline void buildLevel(const LevelOptions& o) {
    GameObject* root = GameObject::create("GameManager");
    Transform* ui = GameObject::create("Canvas")->transform();
    gameManager* gm = root->addComponent<gameManager>();

    GameObject* startPanel = GameObject::create("StartPanel", ui);
    startPanel->setActive(false);
    gm->StartCounter = makeLabel("StartCounter", startPanel->transform());
    GameObject* pausePanel = GameObject::create("PausePanel", ui);
    pausePanel->setActive(false);
    gm->PauseCounter = makeLabel("PauseCounter", pausePanel->transform());
    gm->ScoreCounter = makeLabel("ScoreCounter", ui);
    gm->TotalCoinsTxt = makeLabel("TotalCoinsTxt", ui);
    gm->CoinsCounterInGp = makeLabel("CoinsCounterInGp", ui, "0");
    gm->hud = GameObject::create("Hud", ui);
    gm->hud->setActive(false);
    gm->TimeUi = GameObject::create("TimeUi", ui);
    gm->gamePlayTime = makeLabel("GamePlayTime", gm->TimeUi->transform());
    gm->timeAlarm = GameObject::create("TimeAlarm", ui);
    gm->timeAlarm->setActive(false);
    gm->Objective_Dialouge = GameObject::create("Objective", ui);
    gm->Objective_Dialouge->setActive(false);
    gm->textComp = makeLabel("ObjectiveText", gm->Objective_Dialouge->transform(), "Reach the finish");
    gm->setObjectiveText(o.objective);
    for (const char* name : {"PausePanel", "CompletePanel", "LateLevelPanel", "FailPanel", "RatePanel"})
        gm->Dialogs.emplace_back(
            GameObject::create(std::string("Dialog") + name, ui));  // shown: set-up hides them

    gm->LevelParent = GameObject::create("Levels");
    gm->PositionParent = GameObject::create("Positions");
    for (int i = 0; i < o.levelChildren; ++i) {
        GameObject::create("Level" + std::to_string(i), gm->LevelParent->transform())->setActive(false);
        GameObject* p = GameObject::create("Start" + std::to_string(i), gm->PositionParent->transform());
        p->transform()->setPositionAndRotation(Vector3(10.0f * i, 5, -2.0f * i),
                                               Quaternion::euler(0, 30.0f * i, 0));
    }
    gm->PlayerParent = GameObject::create("Players");
    for (int k = 0; k < o.riders; ++k)
        // Rider 0 visible, the others hidden, as the scene may have them.
        GameObject::create("Rider" + std::to_string(k), gm->PlayerParent->transform())->setActive(k == 0);
    gm->AllLevelsData.resize(static_cast<std::size_t>(o.records));

    Transform* sounds = GameObject::create("Sounds")->transform();
    for (Ref<AudioSource>* s : {&gm->CoinsPickupSFX, &gm->BtnSFX, &gm->BonesSFX, &gm->ScreamSFX, &gm->HitSFX,
                                &gm->LevelFailSFX, &gm->LevelCompleteSFX, &gm->CoinsCounterSFX, &gm->sound})
        *s = makeSource("Sfx", sounds);

    gm->Loading = GameObject::create("Loader")->addComponent<LoadingScreenLoader>();
    gm->LevelNumber = o.sceneLevelNumber;
    gm->RaceStartCount = o.raceStartCount;
}

class LevelTest : public EngineFixture {
protected:
    LevelTest() : previousPrefs_(PlayerPrefs::use(&prefs)) {
        gameManager::instance = nullptr;
        gameManager::RateCounter = 0;
        AdsManager::instance = nullptr;
        MobAdsNetwork::instance = nullptr;
        MobAdsNetwork::bannerView.reset();
        MobAdsNetwork::interstitial.reset();
        MobAdsNetwork::rewardedAd.reset();
        RewardedVideo::rewardedAd.reset();
        SceneManager::get().registerScene("GamePlay", [this](Scene&) { buildLevel(options); });
        SceneManager::get().registerScene("MainMenu", [](Scene&) {});
    }
    ~LevelTest() override {
        MobAdsNetwork::bannerView.reset();
        MobAdsNetwork::interstitial.reset();
        MobAdsNetwork::rewardedAd.reset();
        PlayerPrefs::use(previousPrefs_);
    }

    // Loads "GamePlay" now and runs its first frame (the set-up).
    Level load(float dt = kDt) {
        SceneManager::get().loadSceneNow("GamePlay");
        tick(1, dt);
        return current();
    }

    // The objects of the gameplay scene now loaded.
    static Level current() {
        Level l;
        l.gm = gameManager::instance.get();
        if (!l.gm) return l;
        auto collect = [](const Ref<GameObject>& parent) {
            std::vector<GameObject*> out;
            if (parent)
                for (Transform* t : parent->transform()->children()) out.push_back(t->gameObject());
            return out;
        };
        l.contents = collect(l.gm->LevelParent);
        l.starts = collect(l.gm->PositionParent);
        l.riders = collect(l.gm->PlayerParent);
        for (auto& d : l.gm->Dialogs) l.dialogs.push_back(d.get());
        l.hud = l.gm->hud.get();
        l.timeUi = l.gm->TimeUi.get();
        l.alarm = l.gm->timeAlarm.get();
        l.objective = l.gm->Objective_Dialouge.get();
        l.startLabel = l.gm->StartCounter.get();
        l.pauseLabel = l.gm->PauseCounter.get();
        l.startPanel = l.startLabel->transform()->parent()->gameObject();
        l.pausePanel = l.pauseLabel->transform()->parent()->gameObject();
        l.score = l.gm->ScoreCounter.get();
        l.total = l.gm->TotalCoinsTxt.get();
        l.clock = l.gm->gamePlayTime.get();
        l.objectiveLabel = l.gm->textComp.get();
        return l;
    }

    // Runs frames until the loading screen has replaced the scene, and the new scene's first frame.
    void finishLoad() {
        const std::size_t before = SceneManager::get().loadCount();
        for (int i = 0; i < 600 && SceneManager::get().loadCount() == before; ++i) tick();
        ASSERT_GT(SceneManager::get().loadCount(), before) << "the scene was not reloaded";
        tick();
        for (int i = 0; i < 600 && LoadingScreenLoader::isLoading(); ++i) tick();
    }

    // A started ad wrapper and the ad manager, both surviving loads, with the offer popup.
    AdsManager* startAds() {
        auto* w = make("MobAdsNetwork")->addComponent<MobAdsNetwork>();
        w->PackageName = "com.flume.test";
        w->InterstitialIds = {"inter-0", "inter-1"};
        w->gameObject()->dontDestroyOnLoad();
        AdsManager* ads = make("AdsManager")->addComponent<AdsManager>();
        GameObject* popup = make("UnlockLevelPopup");
        popup->setActive(false);
        popup->dontDestroyOnLoad();
        ads->UnlockLevelPopup = popup;
        w->InitializeAds();
        tick(3);
        return ads;
    }

    static int key(std::string_view k) { return PlayerPrefs::getInt(k); }
    static int unlock(int i) { return PlayerPrefs::getInt(PrefKeys::levelUnlockKey(0, i)); }

    LevelOptions options;
    PrefStore prefs;

private:
    PrefStore* previousPrefs_;
};

}  // namespace test
}  // namespace flume
