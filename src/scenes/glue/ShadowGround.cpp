#include "scenes/glue/ShadowGround.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/render/BlobShadow.h"

namespace flume {

void ShadowGround::lateUpdate() {
    auto* shadow = gameObject()->getComponent<BlobShadow>();
    if (!shadow) return;
    shadow->clearGround();
    const Transform* root = transform()->root();
    Vector3 from = transform()->position() + Vector3::up() * 0.5f;
    // Past the object's own colliders to what lies below; a few tries are enough for a figure.
    for (int tries = 0; tries < 4; ++tries) {
        RaycastHit hit;
        if (!Physics::raycast(from, Vector3::down(), hit, kReach, groundLayers,
                              QueryTriggerInteraction::Ignore))
            return;
        if (!hit.transform || hit.transform->root() != root) {
            shadow->setGround(hit.point, hit.normal);
            return;
        }
        from = hit.point + Vector3::down() * 0.05f;
    }
}

}  // namespace flume
