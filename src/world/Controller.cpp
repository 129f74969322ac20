#include "world/Controller.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/Collision.h"

namespace flume {

namespace {
// Degrees between up and n; 0 when n is zero or too short to measure.
float angleFromUp(Vector3 n) {
    if (n.sqrMagnitude() * Vector3::up().sqrMagnitude() < 1e-15f) return 0.0f;
    return Vector3::angle(Vector3::up(), n);
}
}  // namespace

void Controller::start() { con = getComponent<CharacterController>(); }

void Controller::update() {
    CharacterController* c = con.get();
    if (!c) return;
    const float dt = Time::deltaTime();

    // In the air the last grounded frame's horizontal velocity carries on unchanged.
    if (c->isGrounded()) {
        const Vector3 input = Vector3{Input::GetAxisRaw("Horizontal"), 0.0f, Input::GetAxisRaw("Vertical")}.normalized();
        transform()->lookAt(transform()->position() + input, Vector3::up());  // zero input keeps the facing
        moveDirection = input * moveSpeed;
        if (Input::GetButton("Jump")) moveDirection.y = jumpSpeed;
    }
    moveDirection.y -= gravity * dt;

    isOnSlope = angleFromUp(hitNormal) > c->slopeLimit;
    // Straight downhill along the wall, of length slideSpeed × sin(tilt) for a unit normal.
    const Vector3 slide = isOnSlope
        ? -Vector3::cross(Vector3::cross(hitNormal, Vector3::up()), hitNormal) * slideSpeed
        : Vector3::zero();
    c->move((moveDirection + slide) * dt);
}

void Controller::onControllerColliderHit(const ControllerColliderHit& hit) {
    GameObject* other = hit.gameObject;
    if (!other || !other->compareTag("Wall")) return;
    if (other->name() == "Step3" && !isHealing) {
        // Without an "FXPos" child the copy stands at the template's own placement, unparented.
        Transform* at = transform()->find("FXPos");
        fx = at ? healFX.instantiate(at) : healFX.instantiate();
        isHealing = true;
        invoke("RemoveHealFX", 1.9f, [this] { RemoveHealFX(); });
    }
    hitNormal = hit.normal;
    hitPoint = hit.point;
}

void Controller::RemoveHealFX() {
    if (GameObject* f = fx.get()) Object::destroy(f);
    isHealing = false;
}

}  // namespace flume
