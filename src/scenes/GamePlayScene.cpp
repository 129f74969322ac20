#include <algorithm>

#include "audio/SoundsManager.h"
#include "platform/core/Saturating.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/loading/LoadingScreenLoader.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefKeys.h"
#include "platform/render/Light.h"
#include "playflow/gameManager.h"
#include "world/CameraIndexChange.h"
#include "rider/CheckInput.h"
#include "assets/Effects.h"
#include "scenes/GamePlayCameras.h"
#include "scenes/LevelOnShow.h"
#include "scenes/PersistentManagers.h"
#include "scenes/RiderBuilder.h"
#include "scenes/glue/BackKey.h"
#include "scenes/glue/ShadowGround.h"
#include "scenes/glue/MusicCue.h"
#include "assets/SceneAssets.h"
#include "scenes/SceneBuilders.h"
#include "scenes/kit/SceneKit.h"

namespace flume {

namespace {

// The level the controller will pick, so the objective panel can type that level's objective.
int expectedLevelIndex(int levels) {
    // On Android the stored number counts from 1, so one is taken off: 3 gives index 2. On other
    // platforms the first level is taken, whatever is stored. The saturating sum keeps the
    // smallest int from overflowing.
    int index = Application::platform() == RuntimePlatform::Android ? saturatingAdd(PlayerPrefs::getInt(PrefKeys::Level_Number), -1) : 0;
    // A stored 0 becomes -1 and is lifted to 0; with 10 levels a stored 25 becomes 24 and is cut
    // to 9. There must be at least one level, since std::clamp requires its lower bound not to
    // exceed the upper one.
    return std::clamp(index, 0, levels - 1);
}

void addWorld(gameManager* gm, const SceneAssets& assets) {
    const GameContent& content = *assets.content;
    GameObject* sun = GameObject::create("Sun");
    sun->transform()->setEulerAngles({50, -30, 0});
    auto* light = sun->addComponent<Light>();
    light->type = LightType::Directional;
    light->color = Color{1, 0.97f, 0.9f, 1};
    light->intensity = 1.1f;

    GameObject* levels = GameObject::create("LevelParent");
    GameObject* positions = GameObject::create("PositionParent");
    for (std::size_t i = 0; i < content.data.levels.size(); ++i) {
        LevelOnShow::add(assets.content, static_cast<int>(i), levels->transform(), positions->transform());
        LevelsData record;
        record.MyCommentsAboutThisLevel = content.data.levels[i].name;
        record.LevelHint = content.data.levels[i].objective;
        gm->AllLevelsData.push_back(record);
    }
    GameObject* riders = GameObject::create("PlayerParent");
    for (std::size_t k = 0; k < content.data.vehicles.size(); ++k) {
        // Tagged so that the park's television cameras find it.
        GameObject* rider =
            buildRider(content.data.vehicles[k], static_cast<int>(k), riders->transform(), false, content.data.items);
        rider->setTag("Player");
        // Its shadow falls on the level's slide, read from the track.
        if (auto* ground = rider->getComponentInChildren<ShadowGround>(true)) ground->content = assets.content;
    }
    gm->LevelParent = levels;
    gm->PositionParent = positions;
    gm->PlayerParent = riders;
}

// The level's own sounds. Its music is the sound manager's (the places cued in the scene); what
// the level adds under it is the rushing water of the slide, from the level's start. At the finish
// the tube splashes into the pool, a fall ends in a thud; the jingles are the sound manager's,
// played as the completion and fail panels come up.
void addSounds(gameManager* gm, const SceneAssets& assets) {
    GameObject* sounds = GameObject::create("LevelSounds");
    gm->CoinsPickupSFX = assets.source(sounds, "coin");
    AudioSource* water = assets.source(sounds, "water", false, true);
    water->volume = 0.4f;
    water->playOnAwake = true;
    // The controller's BgmSFX is this water, not the music, so whatever the controller does to
    // that field leaves the sound manager's music alone.
    gm->BgmSFX = water;
    gm->BtnSFX = assets.source(sounds, "click");
    gm->BonesSFX = assets.source(sounds, "bones");
    gm->ScreamSFX = assets.source(sounds, "scream");
    gm->HitSFX = assets.source(sounds, "hit");
    // The same "hit" clip as HitSFX above: replacing the asset changes both sounds.
    gm->LevelFailSFX = assets.source(sounds, "hit");
    gm->LevelCompleteSFX = assets.source(sounds, "splash");
    gm->CoinsCounterSFX = assets.source(sounds, "counting", false, true);
    gm->sound = assets.source(sounds, "type");
}

// A dialog: a box on a dimmed full-screen panel, hidden; the panel is the dialog's object.
struct Dialog {
    // What is shown and hidden, and what goes into the controller's Dialogs; the dimming goes with
    // it.
    GameObject* panel;
    // The parent for the dialog's labels and buttons, whose positions are then relative to the box
    // and move with it.
    Transform* box;
};
Dialog dialog(const std::string& name, Transform* parent, const std::string& title, Vector2 size = {920, 1100},
              Vector2 at = {0, 0}, Color dim = kit::palette::dim) {
    // Called without the final true that the objective panel passes, so a dialog starts hidden
    // while the objective is up from the start.
    Image* p = kit::panel(name, parent, dim);
    Image* box = kit::image(name + "Box", p->transform(), at, size, kit::palette::panel);
    // Placed from the box's top edge, so it fits any height: 1100 puts the title at 550 - 110 =
    // 440, and the fail box's 840 puts it at 310.
    kit::label(name + "Title", box->transform(), {0, size.y / 2 - 110}, {size.x - 80, 140}, title, 84);
    return {p->gameObject(), box->transform()};
}

// A countdown's label on its panel (the label's parent, which the level shows and hides). The panel
// only tints the view: touches go through it, so that pause and the turn controls stay in reach
// while the count runs.
Text* countdown(const std::string& name, Transform* canvas) {
    Image* panel = kit::panel(name + "Panel", canvas, Color{0, 0, 0, 0.15f});
    panel->raycastTarget = false;
    // The opening "3" matches RaceStartCount and ResumeCounter, both set to 3 in
    // buildGamePlayScene; change them together. The label has to stay a direct child of the panel,
    // as the panel is reached as its parent.
    return kit::label(name, panel->transform(), {0, 150}, {600, 400}, "3", 300, Color{1, 0.85f, 0.2f, 1});
}

void addOverlay(gameManager* gm, SoundsManager* music, CameraIndexChange* cameras, const SceneAssets& assets) {
    const GameContent& content = *assets.content;
    Canvas* canvas = kit::canvas("GamePlayCanvas", 10);
    Transform* c = canvas->transform();

    // The play overlay: pause, coin count, the two hold-to-turn controls.
    RectTransform* hud = kit::fill("HUD", c);
    Button* pauseButton = kit::button("PauseButton", hud->transform(), {-110, -110}, {150, 150}, "II", kit::palette::button, {1, 1});
    pauseButton->onClick.bind(gm, "gameManager.Pause", &gameManager::Pause);
    pauseButton->onClick.bind(music, "SoundsManager.Play_Sound", &SoundsManager::Play_Sound, SoundsLocation::Pause);
    Button* cameraButton = kit::button("CameraButton", hud->transform(), {-110, -290}, {150, 150}, "CAM", kit::palette::button, {1, 1});
    cameraButton->onClick.bind(gm, "gameManager.buttonClick", &gameManager::buttonClick);
    cameraButton->onClick.bind(cameras, "CameraIndexChange.changeCamera", &CameraIndexChange::changeCamera);
    // A round coin, as the stores draw it.
    kit::label("CoinIcon", hud->transform(), {90, -100}, {110, 110}, "\u25CF", 96, Color{1, 0.82f, 0.1f, 1}, {0, 1});
    gm->CoinsCounterInGp = kit::label("CoinsCounterInGp", hud->transform(), {230, -100}, {200, 100}, "0", 72, kit::palette::text, {0, 1});
    struct Turn {
        const char* name;
        const char* caption;
        float x;
        void (gameManager::*turn)(bool);
        const char* handler;
        void (CheckInput::*lean)();
        const char* leanHandler;
    };
    const Turn turns[] = {
        {"TurnLeft", "<", 0.2f, &gameManager::RotationPlayerLeft, "gameManager.RotationPlayerLeft",
         &CheckInput::SetAxisPositiveState, "CheckInput.SetAxisPositiveState"},
        {"TurnRight", ">", 0.8f, &gameManager::RotationPlayer, "gameManager.RotationPlayer",
         &CheckInput::SetAxisNegativeState, "CheckInput.SetAxisNegativeState"},
    };
    for (const Turn& t : turns) {
        EventTrigger* control = kit::holdControl(t.name, hud->transform(), {0, 260}, {400, 400}, t.caption, {t.x, 0});
        auto* bridge = control->gameObject()->addComponent<CheckInput>();
        bridge->Name = "Horizontal";
        control->on(EventTriggerType::PointerDown).bind(gm, t.handler, t.turn, true);
        control->on(EventTriggerType::PointerDown).bind(bridge, t.leanHandler, t.lean);
        control->on(EventTriggerType::PointerUp).bind(gm, t.handler, t.turn, false);
        control->on(EventTriggerType::PointerUp).bind(bridge, "CheckInput.SetAxisNeutralState", &CheckInput::SetAxisNeutralState);
    }
    gm->hud = hud->gameObject();
    hud->gameObject()->setActive(false);

    // The race clock (no level has a time limit; its panel stays hidden).
    RectTransform* timeUi = kit::rect("TimeUi", c, {0, -100}, {400, 120}, {0.5f, 1});
    gm->gamePlayTime = kit::label("gamePlayTime", timeUi->transform(), {0, 0}, {400, 120}, "00:00:00", 64);
    gm->TimeUi = timeUi->gameObject();
    Text* alarm = kit::label("timeAlarm", timeUi->transform(), {0, -100}, {400, 80}, "HURRY!", 56, kit::palette::danger);
    gm->timeAlarm = alarm->gameObject();
    alarm->gameObject()->setActive(false);

    gm->StartCounter = countdown("StartCounter", c);
    gm->PauseCounter = countdown("PauseCounter", c);

    // The objective panel with its typewriter label and OK.
    Image* objective = kit::panel("ObjectivePanel", c, kit::palette::dim, true);
    Image* obox = kit::image("ObjectiveBox", objective->transform(), {0, 0}, {920, 900}, kit::palette::panel);
    int index = expectedLevelIndex(static_cast<int>(content.data.levels.size()));
    kit::label("ObjectiveTitle", obox->transform(), {0, 330}, {840, 140}, content.data.levels[static_cast<std::size_t>(index)].name, 90);
    gm->textComp = kit::label("ObjectiveText", obox->transform(), {0, 60}, {820, 360}, "", 56);
    gm->setObjectiveText(content.data.levels[static_cast<std::size_t>(index)].objective);
    kit::button("ObjectiveOk", obox->transform(), {0, -310}, {460, 150}, "GO!", gm, "gameManager.OK_Objective",
                &gameManager::OK_Objective);
    gm->Objective_Dialouge = objective->gameObject();

    // Dialogs, by position: pause, completion, after level 10, fail, rating.
    Dialog pause = dialog("PausePanel", c, "PAUSED");
    Button* resumeButton =
        kit::button("ResumeButton", pause.box, {0, 180}, {560, 150}, "RESUME", gm, "gameManager.Resume", &gameManager::Resume);
    resumeButton->onClick.bind(music, "SoundsManager.Play_Sound", &SoundsManager::Play_Sound, SoundsLocation::Resume);
    canvas->gameObject()->addComponent<BackKey>()->buttons = {pauseButton, resumeButton};
    kit::button("PauseRetryButton", pause.box, {0, 0}, {560, 150}, "RETRY", gm, "gameManager.Retry", &gameManager::Retry);
    kit::button("PauseMenuButton", pause.box, {0, -180}, {560, 150}, "MENU", gm, "gameManager.Menu", &gameManager::Menu);

    Dialog complete = dialog("CompletePanel", c, "LEVEL COMPLETE!");
    kit::label("ScoreLabel", complete.box, {-180, 270}, {400, 90}, "COINS", 52);
    // The coins taken counting up, out of the level's coins: "12 / 22".
    gm->ScoreCounter = kit::label("ScoreCounter", complete.box, {140, 270}, {180, 90}, "0", 64);
    gm->ScoreCounter->alignment = TextAnchor::MiddleRight;
    const long coins = content.data.levels[static_cast<std::size_t>(index)].coinCount();
    kit::label("ScoreTotal", complete.box, {345, 270}, {190, 90}, "/ " + std::to_string(coins), 64)->alignment =
        TextAnchor::MiddleLeft;
    kit::label("TotalLabel", complete.box, {-180, 150}, {400, 90}, "BALANCE", 52);
    // Centred under the "12 / 22" above it, which sits either side of x = 240.
    gm->TotalCoinsTxt = kit::label("TotalCoinsTxt", complete.box, {250, 150}, {380, 90}, "0", 64);
    kit::button("NextButton", complete.box, {0, -40}, {560, 150}, "NEXT", gm, "gameManager.Next", &gameManager::Next);
    kit::button("CompleteRetryButton", complete.box, {-150, -230}, {270, 130}, "RETRY", gm, "gameManager.Retry",
                &gameManager::Retry);
    kit::button("CompleteMenuButton", complete.box, {150, -230}, {270, 130}, "MENU", gm, "gameManager.Menu",
                &gameManager::Menu);

    Image* pro = kit::image("Level10Panel", c, {0, 720}, {900, 200}, Color{1, 0.55f, 0.1f, 0.95f});
    kit::label("Level10Text", pro->transform(), {0, 0}, {860, 180}, "SLIDE PRO! Only the bravest get this far.", 50);
    pro->gameObject()->setActive(false);

    // Low on a light tint: the chase camera frames the wipe-out above it.
    Dialog fail = dialog("FailPanel", c, "WIPE OUT!", {920, 840}, {0, -470}, Color{0, 0, 0, 0.2f});
    kit::label("FailText", fail.box, {0, 170}, {820, 120}, "You were thrown off the slide", 52);
    kit::button("FailRetryButton", fail.box, {0, -20}, {560, 150}, "RETRY", gm, "gameManager.Retry", &gameManager::Retry);
    kit::button("FailMenuButton", fail.box, {0, -210}, {560, 150}, "MENU", gm, "gameManager.Menu", &gameManager::Menu);

    // The completion panel's size: the prompt comes up over it and hides it whole.
    Dialog rateBox = dialog("RatePanel", c, "ENJOYING FLUME?");
    kit::label("RateText", rateBox.box, {0, 120}, {820, 140}, "Rate us in the store!", 56);
    kit::button("RateButton", rateBox.box, {0, -80}, {560, 150}, "RATE NOW", gm, "gameManager.rate", &gameManager::rate);
    kit::button("RateLaterButton", rateBox.box, {0, -260}, {560, 130}, "NOT NOW", gm, "gameManager.RateNotNow",
                &gameManager::RateNotNow);

    gm->Dialogs = {pause.panel, complete.panel, pro->gameObject(), fail.panel, rateBox.panel};
    complete.panel->addComponent<MusicCue>()->place = SoundsLocation::LevelComplete;
    fail.panel->addComponent<MusicCue>()->place = SoundsLocation::LevelFail;
}

}  // namespace

// Needs content with at least one level, as the overlay reads a level's texts. The controller is
// created before the helpers run because they write straight into its fields.
void buildGamePlayScene(const SceneAssets& assets) {
    const LiveManagers live = addPersistentManagers(assets);
    GameObject* go = GameObject::create("GameManager");
    auto* gm = go->addComponent<gameManager>();
    go->addComponent<MusicCue>()->place = SoundsLocation::GamePlayMusic;
    gm->RaceStartCount = 3;
    gm->ResumeCounter = 3;
    // Comes from the content's settings, so the store page can change without touching the rating
    // dialog.
    gm->rateUrl = assets.content->data.settings.storePageUrl;
    gm->Loading = go->addComponent<LoadingScreenLoader>();
    gm->CoinsPickupFX = Effects::coinPop();
    gm->DustFX = Effects::dust();
    gm->HitFX = Effects::hit();
    addWorld(gm, assets);
    // Made before the overlay, whose camera button is bound to the switcher returned here.
    CameraIndexChange* cameras = addGamePlayCameras(assets.content);
    addSounds(gm, assets);
    addOverlay(gm, live.sounds, cameras, assets);
}

}  // namespace flume
