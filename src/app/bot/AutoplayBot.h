#pragma once
// The autoplay bot: the hands of a player on the same controls. In a level it steers by looking
// ahead along the track's centre line and holding the turn controls; on the way to a level it
// answers the consent dialog, goes from the main menu through the store to the level list, presses
// the level and the objective's OK. A full-screen ad is closed after a couple of seconds, as a
// player would. It runs no frames of its own: a frame source (AutoplayLevels, a scenario, a plain
// run) lets it act before each frame.
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Ref.h"

namespace flume {

class GameSession;
class gameManager;
class EventTrigger;
class LineFollower;
class NoviceHands;
struct TrackGeometry;

class AutoplayBot {
public:
    // What the bot saw of the ride under way: game times of the release and of the finish line
    // (-1 until then), and how close the rider came to the slide's edge.
    struct RideRecord {
        double startedAt = -1, finishedAt = -1;
        float closestToEdge = 1e9f;
    };

    explicit AutoplayBot(GameSession& session);
    ~AutoplayBot();

    // Steering only (the scenario command `bot on`); menus are left to the script.
    void setSteering(bool on);
    bool steering() const { return steering_; }
    // Steers as a newcomer would (NoviceHands with this seed) from the next ride on; none: as a
    // good player.
    void setNovice(std::optional<unsigned> seed) { novice_ = seed; }

    // The bot's hands on the turn controls before a frame, when it steers.
    void act();
    // Wall seconds the bot has spent deciding how to steer (reading the rider's state, following
    // the line), not counting its presses: what a person at the controls does for free.
    double thinkingSeconds() const { return thinkingSeconds_; }

    // Acts on the menus and panels of the scene as a player would on the way to level
    // `levelNumber` (from 1) and through it; true when it pressed something or waits on an ad.
    bool navigate(int levelNumber);
    // Presses the button bound to `handler`, a moment after the last press; true when pressed.
    bool press(const std::string& handler);
    // An object of that name in a loaded scene, active in its hierarchy.
    bool active(const char* objectName) const;

    const RideRecord& ride() const { return ride_.record; }
    // Forgets the ride under way: the next level's is recorded afresh.
    void newRide();

private:
    struct Ride {
        Ref<gameManager> controller;  // the level's controller; a new one is a new ride
        int level = 0;              // index
        const TrackGeometry* track = nullptr;
        std::unique_ptr<LineFollower> follower;
        std::unique_ptr<NoviceHands> novice;  // in the follower's place, for a newcomer's ride
        RideRecord record;
        Ref<EventTrigger> right, left;  // the turn controls as last found
    };

    void steer();
    void hold(int direction);
    // The turn control for a direction: the one found before while it still fits, else found anew.
    EventTrigger* turnControl(int direction);

    GameSession& session_;
    bool steering_ = false;
    std::optional<unsigned> novice_;
    int holding_ = 0;  // -1 left, +1 right, 0 none
    Ride ride_;
    double lastPress_ = -1;
    double thinkingSeconds_ = 0;
};

}  // namespace flume
