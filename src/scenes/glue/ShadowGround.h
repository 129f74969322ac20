#pragma once
// Finds the ground under its object once a frame, after the figures have moved (late update), and
// gives it to the object's BlobShadow. Over the running level's slide (when the scene gives the
// `content`) that is the slide's own surface straight below, read from the track's geometry with no
// physics query. Elsewhere it is the first surface of `groundLayers` straight below that belongs to
// another object than its own (a rider looks past its own tube): a rider's figure leaves its own
// layer out, so one ray finds its ground. Nothing below within reach: no shadow.
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/FirstComponent.h"
#include "platform/physics/Physics.h"
#include "platform/render/BlobShadow.h"

namespace flume {

struct GameContent;
struct TrackGeometry;

class ShadowGround : public Behaviour {
public:
    static constexpr float kReach = 30;  // metres below the object
    int groundLayers = Physics::DefaultRaycastLayers;
    std::shared_ptr<const GameContent> content;  // the levels' slides; null: rays only

protected:
    void lateUpdate() override;

private:
    const TrackGeometry* runningTrack() const;
    bool onSlide(Vector3 from, BlobShadow& shadow);
    float along_ = -1;  // where on the running level's track the object was last seen
    FirstComponent<BlobShadow> shadow_;  // the object's own
};

}  // namespace flume
