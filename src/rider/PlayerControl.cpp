/*
 * Turns the level controller's state and the rider's contacts into body release, steering, effects
 * and outcomes. The frame tick holds or frees the bodies, the physics tick applies lean and
 * steering, and the contact handlers deal with tagged objects. A fall arrives either through a
 * "Fail" contact, once a "FailCheck" trigger has armed it, or through OnPrecipitated, which needs
 * no arming; both share IsOnce, so whichever comes first shuts out the other. The level is looked
 * up afresh in each handler because it can become null while the rider still moves.
 */
#include "rider/PlayerControl.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleCamera.h"
#include "playflow/gameManager.h"

namespace flume {

Ref<PlayerControl> PlayerControl::instance;

namespace {

constexpr float kTurnDegreesPerSecond = 60;
constexpr float kDustWindowSeconds = 3;
// The knock given to a loose obstacle: strength and radius of the explosion, no lift.
constexpr float kKnockForce = 100;
constexpr float kKnockRadius = 100;

void play(const Ref<AudioSource>& source) {
    if (source) source->Play();
}

// An unset prefab or a null place spawns nothing, so callers may pass effectPoint() unchecked.
void spawnAt(const Prefab& prefab, const Transform* where) {
    if (prefab && where) prefab.instantiate(where->position(), where->rotation());
}

}  // namespace

Transform* PlayerControl::effectPoint() const { return transform()->getChild(0); }

void PlayerControl::start() {
    // The first rider to start claims the shared reference; a later one leaves it alone while it
    // is still set.
    if (!instance) instance = this;
    PlayerAnim = getComponentInChildren<Animator>();
    if (PlayerAnim) AlivePlayer = PlayerAnim->gameObject();
}

// The flag is rewritten every frame while a level exists, so a change made elsewhere lasts until
// the next update. Without a level the bodies keep their last state.
void PlayerControl::update() {
    gameManager* level = gameManager::instance.get();
    if (!level) return;
    const bool held = !level->IsGameStart;
    // Slot i caches the body of RBs[i], so both lists need equal length before the loop indexes
    // them.
    if (bodies_.size() != RBs.size()) bodies_.resize(RBs.size());
    for (std::size_t i = 0; i < RBs.size(); ++i) {
        GameObject* entry = RBs[i].get();
        if (!entry) continue;
        if (auto* body = bodies_[i].of(*entry)) body->setIsKinematic(held);
    }
}

void PlayerControl::fixedUpdate() {
    if (Animator* anim = PlayerAnim.get()) {
        // The requests are applied in order and a later one overrides: with left and right both
        // set, RightDrag stays on, and IsIdle beats both. They are not cleared here.
        if (IsLeftDrag) {
            anim->SetBool("LeftDrag", true);
            anim->SetBool("Idle", false);
            anim->SetBool("RightDrag", false);
        }
        if (IsRightDrag) {
            anim->SetBool("RightDrag", true);
            anim->SetBool("Idle", false);
            anim->SetBool("LeftDrag", false);
        }
        if (IsIdle) {
            anim->SetBool("RightDrag", false);
            anim->SetBool("LeftDrag", false);
            anim->SetBool("Idle", true);
        }
    }

    gameManager* level = gameManager::instance.get();
    if (!level) return;
    // A delta of 0.02 s gives 1.2 degrees. With both turn flags set, the second block reads the
    // angles the first has just written, and the two turns cancel out.
    const float step = kTurnDegreesPerSecond * Time::deltaTime();
    if (level->IsRotatePlayer) {
        Vector3 e = transform()->eulerAngles();
        transform()->setEulerAngles(Vector3(e.x, e.y + step, e.z));
    }
    if (level->IsRotatePlayerLeft) {
        Vector3 e = transform()->eulerAngles();
        transform()->setEulerAngles(Vector3(e.x, e.y - step, e.z));
    }
}

void PlayerControl::onTriggerEnter(Collider& other) {
    GameObject* otherObject = other.gameObject();
    gameManager* level = gameManager::instance.get();

    if (otherObject->compareTag("FailCheck")) {
        IsFailChecked = true;
        if (level) play(level->ScreamSFX);
        Log::info("Player Fail Checked");
    }
    // A coin stays touchable until its destruction takes effect; the pending check keeps a second
    // trigger entry from counting it twice.
    if (otherObject->compareTag("Coins") && !otherObject->isPendingDestroy()) {
        if (level) {
            spawnAt(level->CoinsPickupFX, effectPoint());
            play(level->CoinsPickupSFX);
            level->CoinsCounter += 1;
            if (level->CoinsCounterInGp)
                level->CoinsCounterInGp->setText(std::to_string(level->CoinsCounter));
        }
        Object::destroy(otherObject);
    }
    if (otherObject->compareTag("Finish")) {
        if (level) level->OnLevelComplete();
        if (VehicleCamera* chase = VehicleCamera::findInScene()) {
            chase->height = 1;
            chase->distance = 6;
        }
        if (Camera* cam = Camera::main()) {
            if (Transform* effect = cam->transform()->getChild(0)) {
                effect->gameObject()->setActive(true);
                if (auto* particles = effect->gameObject()->getComponent<ParticleSystem>()) particles->Play();
            }
        }
    }
}

void PlayerControl::onCollisionEnter(const Collision& collision) {
    GameObject* otherObject = collision.gameObject;
    if (!otherObject) return;
    gameManager* level = gameManager::instance.get();

    if (otherObject->compareTag("Fail")) {
        // Both conditions matter: an unarmed contact raises dust at most, and a handled fall must
        // not spawn a second ragdoll or fail the level again.
        if (IsFailChecked && !IsOnce) {
            if (AlivePlayer) spawnAt(PlayerRagdol, AlivePlayer->transform());
            if (level) {
                spawnAt(level->DustFX, transform());
                play(level->BonesSFX);
                play(level->LevelFailSFX);
            }
            if (AlivePlayer) AlivePlayer->setActive(false);
            if (level) level->OnLevelFail();
            Log::info("Fail");
            IsOnce = true;
        } else if (!IsOnceForParticle) {
            if (level) spawnAt(level->DustFX, transform());
            // Every dusty contact starts its own wait, and the first to finish ends the dust for
            // good: contacts at 0 s and 1 s stop it at 3 s, and the second wait changes nothing.
            startCoroutine(WaitForParticleStop(kDustWindowSeconds));
        }
    }
    // The body added below makes this test false afterwards, so an obstacle is knocked once, from
    // its own position.
    if (otherObject->compareTag("Physics") && !otherObject->getComponent<Rigidbody>()) {
        if (level) {
            spawnAt(level->HitFX, effectPoint());
            play(level->HitSFX);
        }
        Rigidbody* body = otherObject->addComponent<Rigidbody>();
        body->addExplosionForce(kKnockForce, otherObject->transform()->position(), kKnockRadius, 0);
    }
}

void PlayerControl::OnPrecipitated() {
    if (IsOnce) return;
    if (AlivePlayer) spawnAt(PlayerRagdol, AlivePlayer->transform());
    if (gameManager* level = gameManager::instance.get()) {
        // The scream is played here because this route may skip the "FailCheck" trigger that
        // otherwise plays it.
        play(level->ScreamSFX);
        play(level->BonesSFX);
        play(level->LevelFailSFX);
    }
    if (AlivePlayer) AlivePlayer->setActive(false);
    if (gameManager* level = gameManager::instance.get()) level->OnLevelFail();
    IsOnce = true;
}

Routine PlayerControl::WaitForParticleStop(float Time) {
    co_await WaitForSeconds{Time};
    IsOnceForParticle = true;
}

}  // namespace flume
