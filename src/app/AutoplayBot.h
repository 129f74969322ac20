#pragma once
// The autoplay bot: it plays the game as a player would, through the same controls. In a level it
// steers by looking ahead along the track's centre line and holding the turn controls; elsewhere
// (when autoplaying) it answers the consent dialog, goes from the main menu to the level list and
// presses the level, the objective's OK and, after the finish, Next.
#include <iosfwd>
#include <string>

namespace flume {

class GameSession;

class AutoplayBot {
public:
    explicit AutoplayBot(GameSession& session) : session_(session) {}

    // Steering only (the scenario command `bot on`); menus are left to the script.
    void setSteering(bool on);
    bool steering() const { return steering_; }

    // One frame of the game, with the bot's hands on the controls first.
    void frame();

    // Plays from the splash screen through levels [from, to] (to 0: the last level), one line per
    // level; returns 0 when every level was finished.
    int playLevels(int from, int to, std::ostream& out);

private:
    void steer();
    void releaseTurns();

    GameSession& session_;
    bool steering_ = false;
    int holding_ = 0;          // -1 left, +1 right, 0 none
    float trackDistance_ = -1;  // last projection onto the centre line
    float closestToEdge_ = 1e9f;
};

}  // namespace flume
