#pragma once
// The bot's tour of the levels, from the splash screen through levels [from, to], as a frame source
// at the fixed frame time. Before each frame the bot acts on the menus and panels and steers; after
// it, the level is looked at: thrown off, finished (the completion panel up long enough for the
// coins to be counted into the balance), or stuck (not at the end after a time that grows with the
// level's length). Each level ends with one line, such as
// "level 3: finished in 18.4 s, 28/28 coins, closest to the edge 1.9 m"; Next on the completion
// panel goes on to the following level. The tour ends after the last level or at the first that
// was not finished.
#include <iosfwd>

#include "app/host/FrameSource.h"
#include "platform/core/Ref.h"

namespace flume {

class AutoplayBot;
class GameSession;
class gameManager;

class AutoplayLevels : public FrameSource {
public:
    // `to` 0 or past the last level: through the last level. Levels before `from` are unlocked.
    AutoplayLevels(GameSession& session, AutoplayBot& bot, int from, int to, std::ostream& out);

    std::optional<float> beginFrame() override;
    void endFrame() override;
    bool finished() const override { return phase_ == Phase::Done; }
    int exitCode() const override { return failures_ == 0 ? 0 : 1; }

private:
    enum class Phase { Playing, Advancing, Done };
    enum class Ending { Finished, ThrownOff, Stuck };

    void startLevel(int n);
    void endLevel(Ending ending);
    void finish();

    GameSession& session_;
    AutoplayBot& bot_;
    std::ostream& out_;
    float dt_;
    int level_ = 0, last_ = 0;
    Phase phase_ = Phase::Done;
    int failures_ = 0;
    double levelStart_ = 0, panelAt_ = -1, advanceStart_ = 0;  // engine real time
    double levelLimit_ = 0;  // seconds of frames this level may take before it counts as stuck
    bool nextPressed_ = false;
    // This level's controller once its scene is up, and the one before: the last level's scene
    // stays on screen, its LevelNumber already moved on, until Next's load replaces it.
    Ref<gameManager> playing_, previous_;
};

}  // namespace flume
