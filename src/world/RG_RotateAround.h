#pragma once
// Keeps its camera on a sphere of radius `distance` round `target`. While drag mode is on, the
// first finger (on a phone) or the mouse turns it; while off, it turns slowly by itself. The pitch
// is held between `yMinLimit` and `yMaxLimit`. Drag mode is shared by every orbit camera: a drag on
// one turns them all; a tap, a release after a short move and a two-finger touch end it.
//
// It listens to every raw pointer step (pressed, moved while pressed, released), whatever lies
// under the pointer, from the start of the frame's input step.
#include "platform/core/Behaviour.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector3.h"

namespace flume {

class RG_RotateAround : public Behaviour {
public:
    Ref<Transform> target;
    float distance = 10;
    float xSpeed = 250;
    float ySpeed = 120;
    float yMinLimit = -20;
    float yMaxLimit = 80;
    float rotationSpeed = 0;  // automatic turn: 1 gives 5 degrees per second with the defaults

private:
    float x = 0;  // heading
    float y = 0;  // pitch; positive puts the camera above the target
    float xx = 0, yy = 0;  // not used
    Vector3 position;
    Quaternion rotation;

public:
    // Shared by every orbit camera of the run.
    static inline bool isDrag = false;
    static inline bool isMousePressed = false;  // written, not read

private:
    float counter = 0;  // time counted since the release that is ending a drag
    Vector3 mouseUpPosition;
    Vector3 mouseDownPosition;
    float xMouseMoved = 0;
    float yMouseMoved = 0;

    // Brings an angle below -360 or above 360 back by one turn, then limits it to [min, max]; no
    // other wrapping, so a pitch reported as 350 goes to max.
    static float ClampAngle(float angle, float min, float max);
    void StartCounting();
    void place();
    // The pointer as this camera reads it: the first finger on a phone (depth 0), else the mouse.
    Vector3 pointerPosition(const PointerEventData& e) const;
    void dropDragOnTwoFingers() const;

protected:
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void lateUpdate() override;
    void onPointerDown(const PointerEventData& e) override;
    void onDrag(const PointerEventData& e) override;
    void onPointerUp(const PointerEventData& e) override;

    friend struct RG_RotateAroundProbe;
};

}  // namespace flume
