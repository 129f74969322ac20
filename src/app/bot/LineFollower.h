#pragma once
// The steering of a good player, for the autoplay bot and the ride tests: each frame it looks ahead
// along the track's centre line and says which turn control to hold, so that the tube's heading
// leads it round the curves without climbing the outer wall. It also steers round the loose
// obstacles it sees ahead. It keeps a little state (where along the track the rider is, the last
// choice), so use one per ride.
#include <vector>

#include "platform/core/Vector3.h"
#include "content/TrackBuilder.h"

namespace flume {

class LineFollower {
public:
    // How far ahead along the track a good player reads its direction, in seconds of travel.
    static constexpr float kPreviewSeconds = 0.35f;
    // Off the centre line the channel's slope pulls the tube back towards it, so a good player
    // closes an aim to the side of an obstacle over this share of the usual run, or the tube would
    // ride into the obstacle. 1: no keener than on the centre line.
    static constexpr float kAsideCloseOver = 0.6f;

    // The track must outlive the follower.
    explicit LineFollower(const TrackGeometry& track, float previewSeconds = kPreviewSeconds,
                          float asideCloseOver = kAsideCloseOver);

    // -1: hold left; 0: hold nothing; +1: hold right (turning right raises the heading).
    int steer(Vector3 position, float headingDeg, Vector3 velocity);
    // Degrees the heading should turn (positive: to the right) to lead the tube along the line.
    float headingError(Vector3 position, float headingDeg, Vector3 velocity);

    // Distance along the track of the last position seen.
    float along() const { return along_; }

    // How far `position` lies, across the channel, from the nearer rim of the channel (negative
    // once outside it). `hint` is a distance along the track to search near (-1: everywhere).
    static float edgeDistance(const TrackGeometry& track, Vector3 position, float hint = -1);

private:
    float aimOffset(float from, float to) const;  // lateral aim that passes the obstacles ahead

    struct Mark {
        float along, side;  // an obstacle's place on the track
    };
    const TrackGeometry* track_;
    float previewSeconds_;
    float asideCloseOver_;
    std::vector<Mark> obstacles_;
    float along_ = 0;
    int last_ = 0;
};

}  // namespace flume
