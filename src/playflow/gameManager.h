#pragma once
// The level controller of the gameplay scene. It lives exactly as long as the scene: it picks the
// level content and the rider model, places the rider at the start, runs the start and resume
// countdowns and the completion counters on its frame tick, plays the completion, fail and skip
// sequences with the progress step, and carries the commands of the overlay and dialog buttons.
// Other components reach it through `instance`, which reads null once the level has been left
// (Retry, Next or Menu: from the press on the level acts no more) and once the scene is gone.
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"
#include "platform/loading/LoadingScreenLoader.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "playflow/LevelsData.h"

namespace flume {

struct gameManagerProbe;  // test access to the private state and steps

class gameManager : public Behaviour {
public:
    Ref<Image> texture;
    std::string link;
    std::string boolyesno;
    Ref<Text> gamePlayTime;
    Ref<Slider> PlayerHealthSlider;
    Ref<Text> TotalCoinsTxt;
    Ref<Text> ScoreCounter;
    Ref<Text> StartCounter;  // its parent object is the start countdown's panel
    Ref<Text> CoinsCounterInGp;
    Ref<Text> PauseCounter;  // its parent object is the resume countdown's panel
    float gameTime = 0;

private:
    float miliseconds = 0;
    float seconds = 0;
    float minutes = 0;

public:
    float health = 0;
    float EnemyHealth = 0;
    int LevelNumber = 0;       // level index being played, from 0
    float RaceStartCount = 0;  // the scene value is the start countdown's length
    float ResumeCounter = 0;
    int CoinsCounter = 0;

private:
    float CoinsCounterTest = 0;
    float TotalCoinsCounterTest = 0;

public:
    bool missionCompleted = false;
    bool isGameOver = false;
    bool IsTimeStart = false;
    bool IsTimeLess = false;
    bool IsCounterStart = false;
    bool FirstTimeTimer = false;
    bool IsResume = false;
    bool IsPause = false;
    bool isLevelCompButRetry = false;
    bool IsGameStart = false;  // the rider's bodies are free
    bool IsRotatePlayer = false;
    bool IsRotatePlayerLeft = false;

private:
    bool IsCountingScore = false;
    bool IscountingTotalScore = false;

public:
    // The objective typewriter: types `objective_text` into `textComp` when the objective panel
    // comes up, after a first wait of 0.2 s, one 16-bit unit per `letterPause`, a sound per unit.
    float letterPause = 0.1f;
    Ref<AudioSource> sound;

private:
    std::string objective_text;

public:
    Ref<Text> textComp;

private:
    std::string message;

public:
    Ref<GameObject> hud;
    Ref<GameObject> TimeUi;
    Ref<GameObject> timeAlarm;
    Ref<GameObject> LevelParent;     // child i: the content of level index i
    Ref<GameObject> PlayerParent;    // child k: the rider model of vehicle k
    Ref<GameObject> PositionParent;  // child i: the start point of level index i
    Ref<GameObject> SelectedPlayer;
    Ref<GameObject> Objective_Dialouge;
    Prefab CoinsPickupFX;
    Prefab DustFX;
    Prefab HitFX;
    Ref<AudioSource> CoinsPickupSFX;
    Ref<AudioSource> BgmSFX;
    Ref<AudioSource> BtnSFX;
    Ref<AudioSource> BonesSFX;
    Ref<AudioSource> ScreamSFX;
    Ref<AudioSource> HitSFX;
    Ref<AudioSource> LevelFailSFX;
    Ref<AudioSource> LevelCompleteSFX;
    Ref<AudioSource> CoinsCounterSFX;
    // 0 pause panel, 1 completion panel, 2 panel after a level index above 9, 3 fail panel,
    // 4 rating prompt.
    std::vector<Ref<GameObject>> Dialogs;
    std::vector<Ref<GameObject>> Player;  // filled at start from PlayerParent
    std::vector<Ref<Text>> EnemyHealthCounterText;

    static Ref<gameManager> instance;

    Ref<LoadingScreenLoader> Loading;
    std::vector<LevelsData> AllLevelsData;  // element i: level index i

private:
    bool IsCompleted = false;
    // Retry, Next or Menu has sent the player on: the level has ended (see endLevel).
    bool ended_ = false;
    // The level's coins are in "Cash": added once per completion, at 4 s or on leaving before.
    bool coinsBanked_ = false;

public:
    // Completions handled in this run of the game; the rating prompt comes at exactly 3.
    static int RateCounter;

    // The store page the rating prompt opens.
    std::string rateUrl = "market://details?id=com.flume.waterslide";

    // The text the objective typewriter types; the scene sets it from the level's content.
    // An empty text types nothing and leaves the label as the scene has it.
    void setObjectiveText(std::string text) { objective_text = std::move(text); }
    const std::string& objectiveText() const { return objective_text; }
    // The level was completed or skipped (nothing of either runs twice).
    bool completed() const { return IsCompleted; }

    // Objective panel.
    void OK_Objective();
    void StartObjective();

    // Outcomes.
    void OnLevelComplete();
    void OnLevelFail();
    void OnFailAndRewardComplete();
    void rate();
    void RateNotNow();

    // Pause and level commands.
    void Pause();
    void Resume();
    void Retry();
    void Next();
    void Menu();
    void buttonClick();
    void RotationPlayer(bool IsRotate);
    void RotationPlayerLeft(bool IsRotate);
    void OpenUrl(const std::string& UrlToBeLoaded);

protected:
    void awake() override;   // creation step
    void start() override;   // first-frame step
    void update() override;  // the frame tick's four blocks

private:
    void GameTimer();               // one step of the race clock
    void progressStep();            // unlock the next level and make it the one to play
    void bankCoins();               // adds the level's coins to "Cash", once
    int levelIndexInRange() const;  // LevelNumber, clamped into AllLevelsData
    // Loads `scene` behind the loading screen and, once a load is under way, ends the level.
    void leaveFor(const std::string& scene);
    // From here on nothing of this level acts while the loading screen brings the next scene: its
    // timed sequences and frame tick stop, the coin count falls silent, and it gives up the shared
    // instance, so the rider and the ad subsystem find no live level controller. Commands and
    // outcomes that reach it later do nothing.
    void endLevel();
    Routine MissionCompleted();
    Routine MissionFailed();
    Routine GameCompleted();
    Routine TypeText();
    friend struct gameManagerProbe;
    friend struct GameHandlers;  // scenarios may run the race clock's step by name
    template <class Typer>
    friend Routine typeObjectiveText(Typer* typer, bool soundPerCharacter);
};

}  // namespace flume
