/*
 * Plays through the game's own UI controls. For steering, act() calls steer(), which sets up a
 * ride for each new level controller, asks the line follower or the novice for a direction and
 * passes it to hold(), which moves the finger. For menus, navigate() looks at the scene and its
 * active panels and makes at most one press a call, so it has to be called again and again. The
 * steering state lives in ride_ and holding_.
 */
#include "app/bot/AutoplayBot.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "app/player/AdOverlay.h"
#include "app/host/GameSession.h"
#include "app/bot/LineFollower.h"
#include "app/bot/NoviceHands.h"
#include "content/GameContent.h"
#include "platform/ads/AdNetwork.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefKeys.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/UiFinger.h"
#include "platform/ui/UiSystem.h"
#include "playflow/gameManager.h"
#include "rider/PlayerControl.h"

namespace flume {

namespace {
// The same text is used to find, hold, query and release a control, so it must match the handler
// bound in the scene.
const char* const kRight = "gameManager.RotationPlayer(true)";
const char* const kLeft = "gameManager.RotationPlayerLeft(true)";
// A player takes a moment between presses, and closes an ad as soon as its close control shows.
constexpr double kPressPause = 0.3;
}  // namespace

AutoplayBot::AutoplayBot(GameSession& session) : session_(session) {}
AutoplayBot::~AutoplayBot() = default;

void AutoplayBot::setSteering(bool on) {
    // Once steering is off act() does nothing, so a turn still held here would stay pressed.
    if (!on) hold(0);
    steering_ = on;
}

void AutoplayBot::newRide() { ride_ = {}; }

void AutoplayBot::act() {
    if (steering_) steer();
}

// Changes the held turn only when needed. Going from +1 to -1 releases the right control, passes
// through 0 and then holds the left one. If a hold is not taken, holding_ stays 0 and the next
// frame tries again.
void AutoplayBot::hold(int direction) {
    UiFinger& ui = session_.engine().service<UiFinger>();
    // A hold cancelled under the bot's finger (a full-screen ad opened) is taken again.
    if (direction == holding_ && (holding_ == 0 || ui.holding(holding_ > 0 ? kRight : kLeft))) return;
    // Lifted by the handler it was held by: the finger that holds it, without a search.
    if (holding_ > 0) ui.releaseControl(kRight);
    if (holding_ < 0) ui.releaseControl(kLeft);
    holding_ = 0;
    if (direction > 0 && ui.holdControl(turnControl(1), kRight)) holding_ = 1;
    if (direction < 0 && ui.holdControl(turnControl(-1), kLeft)) holding_ = -1;
}

EventTrigger* AutoplayBot::turnControl(int direction) {
    Ref<EventTrigger>& kept = direction > 0 ? ride_.right : ride_.left;
    const char* handler = direction > 0 ? kRight : kLeft;
    EventTrigger* t = kept.get();
    // The kept control is reused only while it exists, is active, still has the handler and
    // accepts interaction; otherwise the UI is searched again.
    if (!t || !t->isActiveAndEnabled() || !t->bindsPressOrRelease(handler) ||
        !CanvasGroup::allowsInteraction(*t->gameObject()))
        kept = Ref<EventTrigger>(session_.engine().service<UiSystem>().findPointerControl(handler));
    return kept.get();
}

void AutoplayBot::steer() {
    gameManager* level = gameManager::instance.get();
    PlayerControl* rider = PlayerControl::instance.get();
    auto content = session_.content();
    if (!level || !rider || !content || content->levelCount() == 0) {
        holding_ = 0;  // the controls went with their scene
        ride_ = {};
        return;
    }
    // One ride per level controller: the progress step moves LevelNumber on after the finish,
    // while this level is still on screen.
    if (ride_.controller.get() != level || !ride_.follower) {
        // Clamped to the content's range: with 20 levels, a LevelNumber of 25 rides on track 19.
        int index = std::clamp(level->LevelNumber, 0, static_cast<int>(content->levelCount()) - 1);
        // Clearing first drops the last ride's record, helpers and controls. The novice seed is
        // read only here, so a change to it waits for the next ride.
        ride_ = {};
        ride_.controller = level;
        ride_.level = index;
        ride_.track = &content->track(static_cast<std::size_t>(index));
        ride_.follower = std::make_unique<LineFollower>(*ride_.track);
        if (novice_) ride_.novice = std::make_unique<NoviceHands>(*ride_.track, *novice_);
    }
    const TrackGeometry* track = ride_.track;
    if (!level->IsGameStart) {
        hold(0);
        return;
    }
    RideRecord& record = ride_.record;
    // Negative means not started yet, so only the first frame after the level's start sets the
    // time.
    if (record.startedAt < 0) record.startedAt = Time::timeAsDouble();
    const auto thinking = std::chrono::steady_clock::now();
    Transform* t = rider->transform();
    Vector3 velocity;
    if (auto* body = rider->getComponent<Rigidbody>()) velocity = body->velocity();
    int cmd = ride_.novice ? ride_.novice->steer(Time::timeAsDouble(), t->position(), t->eulerAngles().y, velocity)
                           : ride_.follower->steer(t->position(), t->eulerAngles().y, velocity);
    // The follower keeps track of where the rider is for the record, whoever steers.
    if (ride_.novice) ride_.follower->headingError(t->position(), t->eulerAngles().y, velocity);
    // Read after the follower has been given this frame's position, by steer() or by
    // headingError(), or it would lag a frame.
    float along = ride_.follower->along();
    // Once the finish is recorded, neither its time nor the closest distance changes again.
    if (record.finishedAt < 0) {
        record.closestToEdge = std::min(record.closestToEdge, LineFollower::edgeDistance(*track, t->position(), along));
        const Box& finish = track->finishTrigger;
        // Turned into the finish box's own axes, so a rotated box can be tested against half its
        // size: a width of 4 takes local x from -2 to 2.
        Vector3 local = Quaternion::inverse(finish.rotation) * (t->position() - finish.centre);
        if (std::fabs(local.x) <= finish.size.x / 2 && std::fabs(local.y) <= finish.size.y / 2 &&
            std::fabs(local.z) <= finish.size.z / 2)
            record.finishedAt = Time::timeAsDouble();
    }
    thinkingSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - thinking).count();
    hold(cmd);
}

bool AutoplayBot::active(const char* name) const {
    Engine& e = session_.engine();
    // The active scene wins: if it has an object of that name, even an inactive one, the
    // persistent scene is not searched.
    GameObject* g = e.scenes().activeScene().findAny(name);
    if (!g) g = e.scenes().persistentScene().findAny(name);
    return g && g->activeInHierarchy();
}

bool AutoplayBot::press(const std::string& handler) {
    double now = Time::realtimeAsDouble();
    // After a press at 10.0 s, calls before 10.3 s return false. Only a successful press starts
    // the pause, so a failed one can be retried at once.
    if (lastPress_ >= 0 && now - lastPress_ < kPressPause) return false;
    UiActionResult r = UiFinger::current().clickButton(handler);
    if (!r) return false;
    lastPress_ = now;
    return true;
}

bool AutoplayBot::navigate(int levelNumber) {
    AdNetwork& ads = session_.engine().service<AdNetwork>();
    // An open ad comes before any menu, and the call returns true even while the close control is
    // still to come.
    if (auto open = ads.openFullScreenAd()) {
        if (AdOverlay::closeShown(ads, Time::realtimeAsDouble())) ads.finishFullScreenAd(AdNetwork::Finish::ClosedEarly);
        return true;
    }
    const std::string& scene = session_.engine().scenes().activeScene().name();
    if (scene == "MainMenu") {
        if (active("ConsentPanel")) return press("Experience.I_Agree");
        // With both screens active the store's Select is pressed, not the menu's button again.
        if (active("MainMenuScreen") && !active("StoreScreen")) return press("MainMenuController.mainToStoreNext");
        if (active("StoreScreen")) return press("StoreManager.Select");
        if (active("LevelListScreen")) {
            // Next waits for a level to be picked in this visit, even the saved one.
            Button* next = session_.engine().service<UiSystem>().findButton("levelManager1.Next");
            // Level 3 takes two calls at least: levelSetting(3) is pressed until the saved number
            // is 3 and Next is interactable, and a later call presses Next.
            if (PlayerPrefs::getInt(PrefKeys::Level_Number) != levelNumber || !next || !next->isInteractable())
                return press("levelManager1.levelSetting(" + std::to_string(levelNumber) + ")");
            return press("levelManager1.Next");
        }
    } else if (scene == "GamePlay") {
        if (active("ObjectivePanel")) return press("gameManager.OK_Objective");
        if (active("RatePanel")) return press("gameManager.RateNotNow");
    }
    // False can also come from press() during its pause, so it does not mean that the way to the
    // level is done.
    return false;
}

}  // namespace flume
