/*
 * Runs a prefab's builder inside an engine batch, so that the new objects wake when the batch
 * ends. An unset prefab gives null and opens no batch.
 */
#include "platform/core/Prefab.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace flume {

GameObject* Prefab::instantiate() const {
    if (!builder_) return nullptr;
    Engine& e = Engine::current();
    e.beginBatch();
    GameObject* go = builder_(e.scenes().activeScene());
    e.endBatch();
    return go;
}

GameObject* Prefab::instantiate(Vector3 position, Quaternion rotation) const {
    if (!builder_) return nullptr;
    Engine& e = Engine::current();
    e.beginBatch();
    GameObject* go = builder_(e.scenes().activeScene());
    // Placed before endBatch(), so Awake already sees the final position.
    if (go) go->transform()->setPositionAndRotation(position, rotation);
    e.endBatch();
    return go;
}

GameObject* Prefab::instantiate(Transform* parent) const {
    if (!builder_) return nullptr;
    Engine& e = Engine::current();
    e.beginBatch();
    // Built in the parent's own scene, which may not be the active one.
    GameObject* go = builder_(parent ? *parent->gameObject()->scene() : e.scenes().activeScene());
    if (go && parent) go->transform()->setParent(parent, false);
    e.endBatch();
    return go;
}

}  // namespace flume
