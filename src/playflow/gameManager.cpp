#include "playflow/gameManager.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "ads/AdsManager.h"
#include "platform/core/Saturating.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefKeys.h"
#include "screens/Typewriter.h"

namespace flume {

Ref<gameManager> gameManager::instance;
int gameManager::RateCounter = 0;

namespace {

// Dialogs entries by position.
constexpr int kPausePanel = 0;
constexpr int kCompletionPanel = 1;
constexpr int kLateLevelPanel = 2;
constexpr int kFailPanel = 3;
constexpr int kRatingPrompt = 4;
// Levels whose index is above this bring the late-level panel with their outcome.
constexpr int kLateLevelIndex = 9;
constexpr int kRatingCompletion = 3;
constexpr float kResumeSeconds = 3;

// Ads go through the shared ad manager, and only while one is alive.
void askForAd(adLocation place) {
    if (AdsManager* ads = AdsManager::instance.get()) ads->showAd(place);
}

void offerRewardedSkip() {
    if (AdsManager* ads = AdsManager::instance.get()) ads->ShowRewardedAd();
}

void show(const Ref<GameObject>& obj, bool on) {
    if (obj) obj->setActive(on);
}

void play(const Ref<AudioSource>& source) {
    if (source) source->Play();
}

void setLabel(const Ref<Text>& label, const std::string& text) {
    if (label) label->setText(text);
}

// The panel a countdown label sits on.
void showParent(const Ref<Text>& label, bool on) {
    if (!label) return;
    if (Transform* parent = label->transform()->parent()) parent->gameObject()->setActive(on);
}

// A count of time as a whole number, halves to the even neighbour.
std::string wholeNumber(float v) { return std::to_string(Mathf::RoundToInt(v)); }

// A clock field: a whole number of at least two digits, zero-padded after any sign.
std::string clockField(float v) {
    // The sign is written apart because %02d counts it in the width: -3 would come out as "-3",
    // while this gives "-03".
    const int n = Mathf::RoundToInt(v);
    char buf[16];
    std::snprintf(buf, sizeof buf, n < 0 ? "-%02d" : "%02d", std::abs(n));
    return buf;
}

}  // namespace

// Dialogs may be shorter than the level expects: a missing entry is skipped like an unset one.
static Ref<GameObject> dialogAt(const std::vector<Ref<GameObject>>& dialogs, int i) {
    return i >= 0 && i < static_cast<int>(dialogs.size()) ? dialogs[static_cast<std::size_t>(i)]
                                                          : Ref<GameObject>();
}

// ---- Set-up -------------------------------------------------------------------------------------

void gameManager::awake() {
    // The stored number counts from 1 and LevelNumber from 0: stored 4 plays index 3, and a
    // missing entry (0) gives -1, which start() corrects. On other platforms LevelNumber keeps its
    // scene value.
    if (Application::platform() == RuntimePlatform::Android)
        LevelNumber = saturatingAdd(PlayerPrefs::getInt(PrefKeys::Level_Number), -1);
    if (!instance) instance = this;
}

int gameManager::levelIndexInRange() const {
    // Callers must rule out an empty list first, since the upper bound would then be -1. With 10
    // levels, -1 becomes 0 and 10 becomes 9.
    const int count = static_cast<int>(AllLevelsData.size());
    return Mathf::Clamp(LevelNumber, 0, count - 1);
}

void gameManager::start() {
    // Pause() and the outcome sequences leave the volume at 0, and Retry() and Next() do not raise
    // it, so a new level must.
    AudioListener::setVolume(1);

    Player.clear();
    if (PlayerParent) {
        Transform* parent = PlayerParent->transform();
        for (std::size_t i = 0; i < parent->childCount(); ++i)
            Player.emplace_back(parent->getChild(i)->gameObject());
    }
    int rider = PlayerPrefs::getInt(PrefKeys::EquipedItem);
    if (rider < 0 || rider >= static_cast<int>(Player.size())) {
        if (!Player.empty())
            Log::info("EquipedItem " + std::to_string(rider) + " has no rider model; using rider 0");
        rider = 0;
    }
    SelectedPlayer = Player.empty() ? Ref<GameObject>() : Player[static_cast<std::size_t>(rider)];
    show(SelectedPlayer, true);

    for (const Ref<GameObject>& dialog : Dialogs) show(dialog, false);

    show(Objective_Dialouge, true);
    show(TimeUi, false);

    Time::setTimeScale(1);

    for (std::size_t i = 0; i < AllLevelsData.size(); ++i) {
        LevelsData& level = AllLevelsData[i];
        // Content and start point are paired with the record by child position, so the order under
        // both parents must match AllLevelsData. A missing parent or child leaves null, which is
        // skipped when the level is shown.
        Transform* content = LevelParent ? LevelParent->transform()->getChild(i) : nullptr;
        Transform* startPoint = PositionParent ? PositionParent->transform()->getChild(i) : nullptr;
        level.Levels = content ? content->gameObject() : nullptr;
        level.PlayerPosition = startPoint ? startPoint->gameObject() : nullptr;
    }

    // The stored level number can lie outside the list (0 on a fresh install, one past the end after
    // the last level): the first or the last level is played, and LevelNumber names it from here on.
    if (AllLevelsData.empty()) {
        Log::info("No level records in the level controller; nothing to play");
    } else {
        const int played = levelIndexInRange();
        if (played != LevelNumber) {
            Log::info("Level index " + std::to_string(LevelNumber) + " is outside the " +
                      std::to_string(AllLevelsData.size()) + " levels; playing level index " +
                      std::to_string(played));
            LevelNumber = played;
        }
        const LevelsData& level = AllLevelsData[static_cast<std::size_t>(LevelNumber)];
        show(level.Levels, true);
        if (SelectedPlayer && level.PlayerPosition) {
            Transform* startPoint = level.PlayerPosition->transform();
            SelectedPlayer->transform()->setPosition(startPoint->position());
            SelectedPlayer->transform()->setRotation(startPoint->rotation());
        }
    }

    Time::setTimeScale(1);
    askForAd(adLocation::GamePlay);

    // An empty objective types nothing and leaves the panel's label as the scene made it.
    if (!objective_text.empty() && textComp) startCoroutine(TypeText());
}

void gameManager::OK_Objective() {
    show(Objective_Dialouge, false);
    IsCounterStart = true;
}

void gameManager::StartObjective() { Time::setTimeScale(1); }

Routine gameManager::TypeText() {
    co_await WaitForSeconds{0.2f};
    co_await typeObjectiveText(this, true);
}

// ---- Frame tick ---------------------------------------------------------------------------------

void gameManager::update() {
    const float dt = Time::deltaTime();

    // Start countdown: once per level, after the objective panel.
    if (IsCounterStart && !IsGameStart && !FirstTimeTimer) {
        showParent(StartCounter, true);
        RaceStartCount -= dt;
        setLabel(StartCounter, wholeNumber(RaceStartCount));
        if (RaceStartCount <= 0) {
            showParent(StartCounter, false);
            show(hud, true);
            IsGameStart = true;
            // Pause() clears IsGameStart again, so this second flag is what keeps the start
            // countdown from running twice.
            FirstTimeTimer = true;
        }
    }

    // Resume countdown: after every Resume; idle again once it has released the rider.
    if (IsResume && !IsGameStart && !IsPause) {
        // IsResume stays set after the first Resume(), so from then on IsPause holds this block
        // back while the pause panel is up, and IsGameStart does once the rider is free.
        showParent(PauseCounter, true);
        ResumeCounter -= dt;
        setLabel(PauseCounter, wholeNumber(ResumeCounter));
        if (ResumeCounter <= 0) {
            ResumeCounter = kResumeSeconds;
            showParent(PauseCounter, false);
            show(hud, true);
            IsGameStart = true;
        }
    }

    // The completion panel's two counters rise by one a frame, also while time stands still.
    if (IsCountingScore) {
        // The label is written before the step, so 5 coins show 0, 1, 2 and on to 5 over six
        // frames and then stay at 5.
        setLabel(ScoreCounter, std::to_string(static_cast<long long>(CoinsCounterTest)));
        if (CoinsCounterTest < CoinsCounter) CoinsCounterTest += 1;
    }
    // The climb starts at the cash read in OnLevelComplete() and stops at the stored value, which
    // by now includes this level's coins: with 120 in cash and 15 coins it runs from 120 to 135.
    if (IscountingTotalScore) {
        setLabel(TotalCoinsTxt, std::to_string(static_cast<long long>(TotalCoinsCounterTest)));
        if (TotalCoinsCounterTest < PlayerPrefs::getInt(PrefKeys::Cash)) TotalCoinsCounterTest += 1;
    }
}

void gameManager::GameTimer() {
    const float dt = Time::deltaTime();
    if (!IsTimeStart) show(TimeUi, true);
    if (gameTime > 0) {
        gameTime -= dt;
        minutes = std::floor(gameTime / 60);
        seconds = std::floor(gameTime - minutes * 60);
        miliseconds += dt * 100;
        setLabel(gamePlayTime,
                 clockField(minutes) + ":" + clockField(seconds) + ":" + clockField(miliseconds));
        if (miliseconds > 90) miliseconds = 0;
    }
    if (gameTime <= 0 && !isGameOver) {
        minutes = 0;
        seconds = 0;
        miliseconds = 0;
        startCoroutine(MissionFailed());
        show(timeAlarm, false);
        isGameOver = true;
    }
    if (gameTime <= 10 && !IsTimeLess) {
        show(timeAlarm, true);
        IsTimeLess = true;
    } else if (gameTime > 10) {
        show(timeAlarm, false);
    }
}

// ---- Outcomes -----------------------------------------------------------------------------------

void gameManager::progressStep() {
    if (LevelNumber >= static_cast<int>(AllLevelsData.size())) return;
    // With index 3 of 10 just played, LevelNumber becomes 4, the unlock key for 4 is set and a
    // stored 4 goes to 5, which awake() turns into index 4 on Android. After the last level the
    // index becomes 10, and start() brings it back to 9.
    LevelNumber += 1;
    const int levelSet = PlayerPrefs::getInt(PrefKeys::SceneNumber);
    PlayerPrefs::setInt(PrefKeys::levelUnlockKey(levelSet, LevelNumber), 1);
    PlayerPrefs::setInt(PrefKeys::Level_Number, saturatingAdd(PlayerPrefs::getInt(PrefKeys::Level_Number), 1));
}

void gameManager::OnLevelComplete() {
    if (IsCompleted || ended_) return;
    RateCounter += 1;
    TotalCoinsCounterTest = static_cast<float>(PlayerPrefs::getInt(PrefKeys::Cash));
    setLabel(TotalCoinsTxt, std::to_string(static_cast<long long>(TotalCoinsCounterTest)));
    // The test is for equality, so a prompt that was put off does not come back with the fourth
    // completion.
    if (PlayerPrefs::getInt(PrefKeys::RateUs) == 0 && RateCounter == kRatingCompletion)
        show(dialogAt(Dialogs, kRatingPrompt), true);
    startCoroutine(MissionCompleted());
    askForAd(adLocation::LevelComplete);
    IsCompleted = true;
}

Routine gameManager::MissionCompleted() {
    play(LevelCompleteSFX);
    co_await WaitForSeconds{2};

    show(dialogAt(Dialogs, kCompletionPanel), true);
    if (LevelNumber > kLateLevelIndex) show(dialogAt(Dialogs, kLateLevelPanel), true);
    progressStep();
    show(hud, false);
    show(dialogAt(Dialogs, kCompletionPanel), true);
    isLevelCompButRetry = true;
    co_await WaitForSeconds{2};

    IsCountingScore = true;
    play(CoinsCounterSFX);
    bankCoins();
    co_await WaitForSeconds{2};

    IscountingTotalScore = true;
    co_await WaitForSeconds{3};

    AudioListener::setVolume(0);
    Time::setTimeScale(0);
}

void gameManager::bankCoins() {
    if (coinsBanked_) return;
    coinsBanked_ = true;
    PlayerPrefs::setInt(PrefKeys::Cash, saturatingAdd(PlayerPrefs::getInt(PrefKeys::Cash), CoinsCounter));
}

void gameManager::OnLevelFail() {
    if (!ended_) startCoroutine(MissionFailed());
}

Routine gameManager::MissionFailed() {
    show(hud, false);
    show(dialogAt(Dialogs, kFailPanel), true);
    co_await WaitForSeconds{1};

    askForAd(adLocation::LevelFail);
    offerRewardedSkip();
    co_await WaitForSeconds{2};

    AudioListener::setVolume(0);
    Time::setTimeScale(0);
}

Routine gameManager::GameCompleted() {
    co_await WaitForSeconds{3};
    Time::setTimeScale(0);
}

void gameManager::OnFailAndRewardComplete() {
    if (IsCompleted || ended_) return;
    if (LevelNumber > kLateLevelIndex) show(dialogAt(Dialogs, kLateLevelPanel), true);
    // The level advances as after a win, but without coins or a count towards the rating prompt.
    // isLevelCompButRetry stays false, so a later Retry() does not undo the step.
    progressStep();
    IsCompleted = true;
}

void gameManager::rate() {
    Application::openURL(rateUrl);
    PlayerPrefs::setInt(PrefKeys::RateUs, 1);
    show(dialogAt(Dialogs, kRatingPrompt), false);
}

void gameManager::RateNotNow() { show(dialogAt(Dialogs, kRatingPrompt), false); }

// ---- Pause and level commands -------------------------------------------------------------------

void gameManager::buttonClick() { play(BtnSFX); }

void gameManager::Pause() {
    if (ended_) return;
    buttonClick();
    Time::setTimeScale(0);
    IsPause = true;
    // PlayerControl holds the rider's bodies while this is false, and update() needs it false to
    // run the resume countdown.
    IsGameStart = false;
    // Refilled here as well, so a pause during the resume countdown gives the full 3 s again.
    ResumeCounter = kResumeSeconds;
    show(dialogAt(Dialogs, kPausePanel), true);
    AudioListener::setVolume(0);
    askForAd(adLocation::Pause);
    show(hud, false);
}

void gameManager::Resume() {
    if (ended_) return;
    buttonClick();
    // The countdown in update() subtracts scaled time, so it would stand still at scale 0. That
    // countdown, not this method, sets IsGameStart.
    Time::setTimeScale(1);
    show(dialogAt(Dialogs, kPausePanel), false);
    show(hud, true);
    IsResume = true;
    IsPause = false;
    askForAd(adLocation::Resume);
    AudioListener::setVolume(1);
}

void gameManager::Retry() {
    if (ended_) return;
    // A completion saved its progress (the step always advances, the played index lying inside the
    // list): take the advance back so that the same level plays again. The next level stays unlocked.
    const bool advanced = LevelNumber >= 1 && LevelNumber <= static_cast<int>(AllLevelsData.size());
    if (isLevelCompButRetry && advanced) {
        // After index 3 was completed, LevelNumber goes from 4 back to 3 and a stored 5 back to 4,
        // so that the reloaded scene plays index 3.
        LevelNumber -= 1;
        const int levelSet = PlayerPrefs::getInt(PrefKeys::SceneNumber);
        PlayerPrefs::setInt(PrefKeys::levelUnlockKey(levelSet, LevelNumber), 1);
        PlayerPrefs::setInt(PrefKeys::Level_Number, saturatingAdd(PlayerPrefs::getInt(PrefKeys::Level_Number), -1));
    }
    buttonClick();
    Time::setTimeScale(1);
    leaveFor("GamePlay");
    Time::setTimeScale(1);
}

void gameManager::Next() {
    if (ended_) return;
    buttonClick();
    // Loading the same scene again is enough after a completion, because progressStep() has
    // already stored the number of the level to play next.
    leaveFor(SceneManager::get().activeScene().name());
    Time::setTimeScale(1);
}

void gameManager::Menu() {
    if (ended_) return;
    buttonClick();
    Time::setTimeScale(1);
    AudioListener::setVolume(1);
    askForAd(adLocation::Loading);
    leaveFor("MainMenu");
}

// A load that the loader refused (no loader in the scene, an unknown scene) leaves the level
// playing; any load under way replaces the scene, so the level ends with it. Leaving the completion
// panel before its coins were counted still pays them: the level counts as done by then (its
// progress is saved), and it keeps what it collected.
void gameManager::leaveFor(const std::string& scene) {
    if (Loading) Loading->LoadScene(scene);
    if (!LoadingScreenLoader::isLoading()) return;
    if (isLevelCompButRetry) bankCoins();
    endLevel();
}

void gameManager::endLevel() {
    ended_ = true;
    // A sequence left running would still set the time scale and the volume to 0 while the next
    // scene is being loaded.
    stopAllCoroutines();
    setEnabled(false);
    if (CoinsCounterSFX) CoinsCounterSFX->Stop();
    if (instance.get() == this) instance.reset();
}

void gameManager::RotationPlayer(bool IsRotate) { IsRotatePlayer = IsRotate; }

void gameManager::RotationPlayerLeft(bool IsRotate) { IsRotatePlayerLeft = IsRotate; }

void gameManager::OpenUrl(const std::string& UrlToBeLoaded) { Application::openURL(UrlToBeLoaded); }

}  // namespace flume
