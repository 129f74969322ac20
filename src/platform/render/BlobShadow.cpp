/*
 * Keeps a shadow registered with RenderWorld while enabled; onDisable does nothing when no
 * RenderWorld is found.
 */
#include "platform/render/BlobShadow.h"

#include "platform/core/Engine.h"
#include "platform/render/RenderWorld.h"

namespace flume {

void BlobShadow::onEnable() { RenderWorld::get().addBlobShadow(this); }

void BlobShadow::onDisable() {
    if (auto* w = Engine::current().findService<RenderWorld>()) w->removeBlobShadow(this);
}

}  // namespace flume
