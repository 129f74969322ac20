#pragma once
// A small slide for the rider: a level controller with its sounds, effects and panels, a chase
// camera, a main camera with a confetti effect as its first child, and the rider itself, a 70 kg
// tube held 3 m above a ground slab, with its effect point (first child) and an animated figure.
// The engine steps exactly one physics step (0.02 s) per frame. Spawned effect copies are counted
// by name.
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Mathf.h"
#include "platform/core/Prefab.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleCamera.h"
#include "playflow/gameManager.h"
#include "rider/PlayerControl.h"
#include "rider/stateMachineBehavior.h"
#include "support/EngineFixture.h"

namespace flume::test {

// Where each effect copy appeared, by template name.
struct Spawns {
    std::vector<std::pair<std::string, Ref<GameObject>>> made;
    int count(const std::string& name) const {
        int n = 0;
        for (auto& m : made) n += m.first == name;
        return n;
    }
    GameObject* last(const std::string& name) const {
        for (auto it = made.rbegin(); it != made.rend(); ++it)
            if (it->first == name) return it->second.get();
        return nullptr;
    }
};

class RiderTest : public EngineFixture {
protected:
    static constexpr float kStep = 0.02f;

    RiderTest() : previousPrefs_(PlayerPrefs::use(&prefs)) {
        gameManager::instance = nullptr;
        gameManager::RateCounter = 0;
        PlayerControl::instance = nullptr;
        engine->beginBatch();
        buildLevel();
        buildRider();
        engine->endBatch();
    }
    ~RiderTest() override { PlayerPrefs::use(previousPrefs_); }

    void step(int n = 1) { tick(n, kStep); }

    Prefab counted(const std::string& name) {
        return Prefab(name, [this, name](Scene&) {
            GameObject* g = GameObject::create(name);
            spawns.made.emplace_back(name, g);
            return g;
        });
    }

    static AudioSource* source(const std::string& name) {
        auto* s = GameObject::create(name)->addComponent<AudioSource>();
        s->playOnAwake = false;
        s->clip = AudioClip::silence(name, 30);
        return s;
    }

    void buildLevel() {
        level = GameObject::create("GameManager")->addComponent<gameManager>();
        level->CoinsCounterInGp = GameObject::create("CoinsCounterInGp")->addComponent<Text>();
        level->CoinsPickupFX = counted("CoinFX");
        level->DustFX = counted("DustFX");
        level->HitFX = counted("HitFX");
        level->CoinsPickupSFX = source("CoinSfx");
        level->BonesSFX = source("BonesSfx");
        level->ScreamSFX = source("ScreamSfx");
        level->HitSFX = source("HitSfx");
        level->LevelFailSFX = source("FailSfx");
        level->LevelCompleteSFX = source("CompleteSfx");
        level->hud = GameObject::create("Hud");
        for (int i = 0; i < 5; ++i)
            level->Dialogs.emplace_back(GameObject::create("Dialog" + std::to_string(i)));

        chase = GameObject::create("ChaseCamera")->addComponent<VehicleCamera>();
        chase->height = 2.5f;
        chase->distance = 7;
        GameObject* cam = GameObject::create("MainCamera");
        cam->setTag("MainCamera");
        cam->addComponent<Camera>();
        GameObject* fx = GameObject::create("Confetti", cam->transform());
        confetti = fx->addComponent<ParticleSystem>();
        confetti->playOnAwake = false;
        fx->setActive(false);
    }

    void buildRider() {
        riderObject = GameObject::create("Rider");
        riderObject->transform()->setPosition({0, 3, 0});
        riderObject->addComponent<BoxCollider>()->size = {1, 0.4f, 1};
        body = riderObject->addComponent<Rigidbody>();
        body->mass = 70;
        body->setIsKinematic(true);  // held from the start, as the level's rider models come
        effectPoint = GameObject::create("EffectPoint", riderObject->transform());
        effectPoint->transform()->setLocalPosition({0, 1, 0});
        figure = GameObject::create("Figure", riderObject->transform());
        figure->transform()->setLocalPosition({0, 0.5f, 0});
        anim = figure->addComponent<Animator>();
        anim->setController(riderAnimation());
        rider = riderObject->addComponent<PlayerControl>();
        rider->PlayerRagdol = counted("Ragdoll");
        rider->RBs.emplace_back(riderObject);
    }

    // The lean parameters ("Idle" starts true) and a machine whose one state leaves it every
    // 0.1 s, so the idle hook runs at every re-entry.
    static AnimatorControllerPtr riderAnimation() {
        auto c = AnimatorController::create("Rider");
        c->addBool("LeftDrag");
        c->addBool("RightDrag");
        c->addBool("Idle", true);
        c->addInt("idle", -1);
        AnimatorStateMachine& m = c->baseMachine();
        int idle = m.addState("Idle", {}, 0.1f, false);
        AnimatorTransition& out =
            m.states[static_cast<std::size_t>(idle)].addTransition(AnimatorTransition::kExit, 0);
        out.hasExitTime = true;
        out.exitTime = 1;
        m.behaviours.push_back(std::make_shared<stateMachineBehavior>());
        return c;
    }

    // A static box of the given tag, its top face at `top`.
    GameObject* slab(const std::string& name, const std::string& tag, float top, Vector3 size = {20, 1, 20},
                     bool trigger = false, Vector3 at = {}) {
        GameObject* g = make(name);
        g->setTag(tag);
        g->transform()->setPosition({at.x, top - size.y / 2, at.z});
        auto* box = g->addComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        return g;
    }

    // Released, the rider falls until it rests on what is below it.
    void release() { level->IsGameStart = true; }
    // Lifts the resting rider by `height` and lets it fall again.
    void dropAgain(float height) {
        Vector3 p = riderObject->transform()->position();
        riderObject->transform()->setPosition({p.x, p.y + height, p.z});
        body->setVelocity(Vector3::zero());
    }

    float heading() const { return riderObject->transform()->eulerAngles().y; }

    PrefStore prefs;
    Spawns spawns;
    gameManager* level = nullptr;
    VehicleCamera* chase = nullptr;
    ParticleSystem* confetti = nullptr;
    GameObject* riderObject = nullptr;
    GameObject* effectPoint = nullptr;
    GameObject* figure = nullptr;
    Rigidbody* body = nullptr;
    Animator* anim = nullptr;
    PlayerControl* rider = nullptr;

private:
    PrefStore* previousPrefs_;
};

}  // namespace flume::test
