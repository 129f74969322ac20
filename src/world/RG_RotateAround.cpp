/*
 * Turns pointer input into a heading `x` and a pitch `y`, and places the camera from those two and
 * `distance`. The pointer handlers switch the shared `isDrag` flag and record positions;
 * lateUpdate reads the flag and the input, changes the angles and calls place(). After a release
 * that isn't a tap, a repeating StartCounting switches the flag off shortly afterwards.
 */
#include "world/RG_RotateAround.h"

#include <cmath>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/UiSystem.h"

namespace flume {

namespace {
// Gains that turn pointer pixels (and the automatic factor) into degrees.
constexpr float kTouchGain = 0.008f;
constexpr float kMouseGain = 0.02f;
// A release closer than this to its press, on either axis, is a tap and ends the drag.
constexpr float kTapPixels = 5.0f;
constexpr float kCountingInterval = 0.02f;
}  // namespace

float RG_RotateAround::ClampAngle(float angle, float min, float max) {
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return Mathf::Clamp(angle, min, max);
}

void RG_RotateAround::place() {
    Transform* t = target.get();
    if (!t) return;
    rotation = Quaternion::euler(y, x, 0.0f);
    // With both angles 0 and distance 10 the offset is (0, 0, -10): the camera stands behind the
    // target on z and looks along +z at it.
    position = rotation * Vector3{0.0f, 0.0f, -distance} + t->position();
    transform()->setRotation(rotation);
    transform()->setPosition(position);
}

void RG_RotateAround::start() {
    isDrag = false;
    const Vector3 e = transform()->eulerAngles();
    x = e.y;
    y = e.x;
    if (Rigidbody* rb = getComponent<Rigidbody>()) rb->constraints = rb->constraints | RigidbodyConstraints::FreezeRotation;
    place();
}

void RG_RotateAround::onEnable() { UiSystem::current().addRawListener(this); }

void RG_RotateAround::onDisable() {
    // The engine may already be gone when this runs, so both it and its UI service are checked
    // before use.
    if (!Engine::exists()) return;
    if (UiSystem* ui = Engine::current().findService<UiSystem>()) ui->removeRawListener(this);
}

void RG_RotateAround::dropDragOnTwoFingers() const {
    if (Application::isMobilePlatform() && Input::touchCount() >= 2) isDrag = false;
}

// onDrag sets the flag after its own two-finger test, so this test, ahead of lateUpdate, is what
// stops a two-finger move from turning the camera.
void RG_RotateAround::update() { dropDragOnTwoFingers(); }

void RG_RotateAround::lateUpdate() {
    if (target && isDrag) {
        if (Application::isMobilePlatform()) {
            // Returns before place(), so the camera is not moved this frame.
            if (Input::touchCount() == 0) return;
            const Vector2 d = Input::GetTouch(0).deltaPosition;
            x += d.x * xSpeed * kTouchGain;
            y -= d.y * ySpeed * kTouchGain;
        } else {
            x += Input::GetAxis("Mouse X") * xSpeed * kMouseGain;
            y -= Input::GetAxis("Mouse Y") * ySpeed * kMouseGain;
        }
    } else if (target) {
        x += rotationSpeed * Time::deltaTime() * xSpeed * kMouseGain;
    }
    if (!target) return;
    y = ClampAngle(y, yMinLimit, yMaxLimit);
    place();
}

Vector3 RG_RotateAround::pointerPosition(const PointerEventData& e) const {
    if (!Application::isMobilePlatform()) return Input::mousePosition();
    // A pointer step always comes with its finger listed; the event's own position stands in if not.
    const Vector2 p = Input::touchCount() > 0 ? Input::GetTouch(0).position : e.position;
    return {p.x, p.y, 0.0f};
}

void RG_RotateAround::onPointerDown(const PointerEventData& e) {
    if (!e.raw) return;
    dropDragOnTwoFingers();
    mouseDownPosition = pointerPosition(e);
    isMousePressed = true;
}

void RG_RotateAround::onDrag(const PointerEventData& e) {
    if (!e.raw) return;
    dropDragOnTwoFingers();
    // The countdown from an earlier release repeats until cancelled here; left running, it would
    // clear the flag in the middle of the new drag.
    cancelInvoke("StartCounting");
    counter = 0;
    isDrag = true;
}

void RG_RotateAround::onPointerUp(const PointerEventData& e) {
    if (!e.raw) return;
    dropDragOnTwoFingers();
    isMousePressed = false;
    mouseUpPosition = pointerPosition(e);
    xMouseMoved = std::fabs(mouseUpPosition.x - mouseDownPosition.x);
    yMouseMoved = std::fabs(mouseUpPosition.y - mouseDownPosition.y);
    // One short axis is enough: a move of 200 by 3 pixels counts as a tap, one of 200 by 6 starts
    // the countdown.
    if (xMouseMoved < kTapPixels || yMouseMoved < kTapPixels)
        isDrag = false;
    else
        invokeRepeating("StartCounting", kCountingInterval, kCountingInterval, [this] { StartCounting(); });
}

// Adds the frame time at each call: with frames of 0.016 s the first call passes the limit, with
// frames of 0.005 s the third.
void RG_RotateAround::StartCounting() {
    counter += Time::deltaTime();
    if (counter > 0.01f) isDrag = false;
}

}  // namespace flume
