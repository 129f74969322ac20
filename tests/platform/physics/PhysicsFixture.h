#pragma once
// An engine stepped at exactly one physics step per frame, with helpers that build bodies and a
// behaviour that records the physics callbacks it receives.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/EngineFixture.h"

namespace flume::test {

// Records "enter X", "exit X", "collision X" with X the other side's object name.
class EventLog : public Behaviour {
public:
    std::vector<std::string> lines;
    std::vector<Collision> collisions;
    std::function<void(Collider&)> onEnter;
    std::function<void(const Collision&)> onHit;
    int count(const std::string& line) const {
        int n = 0;
        for (const auto& l : lines) n += l == line;
        return n;
    }

protected:
    void onTriggerEnter(Collider& other) override {
        lines.push_back("enter " + other.gameObject()->name());
        if (onEnter) onEnter(other);
    }
    void onTriggerExit(Collider& other) override { lines.push_back("exit " + other.gameObject()->name()); }
    void onCollisionEnter(const Collision& c) override {
        lines.push_back("collision " + c.gameObject->name());
        collisions.push_back(c);
        if (onHit) onHit(c);
    }
};

class PhysicsTest : public EngineFixture {
protected:
    static constexpr float kStep = 0.02f;

    PhysicsWorld& world() { return Engine::current().service<PhysicsWorld>(); }
    void step(int n = 1) { tick(n, kStep); }

    // A box; with mass > 0 it gets a Rigidbody.
    GameObject* box(const std::string& name, Vector3 pos, Vector3 size, float mass = 0,
                    Quaternion rot = Quaternion::identity()) {
        GameObject* go = make(name);
        go->transform()->setPositionAndRotation(pos, rot);
        go->addComponent<BoxCollider>()->size = size;
        if (mass > 0) go->addComponent<Rigidbody>()->mass = mass;
        return go;
    }
    GameObject* ball(const std::string& name, Vector3 pos, float radius, float mass = 0) {
        GameObject* go = make(name);
        go->transform()->setPosition(pos);
        go->addComponent<SphereCollider>()->radius = radius;
        if (mass > 0) go->addComponent<Rigidbody>()->mass = mass;
        return go;
    }
    GameObject* ground() { return box("Ground", {0, -0.5f, 0}, {100, 1, 100}); }
};

}  // namespace flume::test
