#pragma once
// The autoplay bot: it plays the game as a player would, through the same controls. In a level it
// steers by looking ahead along the track's centre line and holding the turn controls; when
// autoplaying it also answers the consent dialog, goes from the main menu through the store to the
// level list, presses the level, the objective's OK and, after the finish, Next. A full-screen ad is
// closed after a couple of seconds, as a player would.
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Ref.h"

namespace flume {

class GameSession;
class gameManager;
class EventTrigger;
class LineFollower;
struct TrackGeometry;

class AutoplayBot {
public:
    explicit AutoplayBot(GameSession& session);
    ~AutoplayBot();

    // Steering only (the scenario command `bot on`); menus are left to the script.
    void setSteering(bool on);
    bool steering() const { return steering_; }

    // One frame of the game, with the bot's hands on the controls first.
    void frame();
    // Wall seconds the bot has spent deciding how to steer (reading the rider's state, following
    // the line), not counting its presses: what a person at the controls does for free.
    double thinkingSeconds() const { return thinkingSeconds_; }

    // Plays from the splash screen through levels [from, to] (to 0: the last level), one line per
    // level; returns 0 when every level was finished.
    int playLevels(int from, int to, std::ostream& out);

private:
    struct Ride {
        Ref<gameManager> controller;  // the level's controller; a new one is a new ride
        int level = 0;              // index
        const TrackGeometry* track = nullptr;
        std::unique_ptr<LineFollower> follower;
        double startedAt = -1;      // game time of the release
        double finishedAt = -1;
        float closestToEdge = 1e9f;
        Ref<EventTrigger> right, left;  // the turn controls as last found
    };

    void steer();
    void hold(int direction);
    // The turn control for a direction: the one found before while it still fits, else found anew.
    EventTrigger* turnControl(int direction);
    // Acts on the menus and panels of the scene as a player would; true when it pressed something.
    bool navigate(int levelNumber);
    bool press(const std::string& handler);
    bool active(const char* objectName) const;

    GameSession& session_;
    bool steering_ = false;
    int holding_ = 0;  // -1 left, +1 right, 0 none
    Ride ride_;
    double lastPress_ = -1;
    double thinkingSeconds_ = 0;
};

}  // namespace flume
