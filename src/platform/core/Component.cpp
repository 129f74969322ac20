/*
 * Answers a component's transform, tag and name from its object, so renaming one component renames
 * the object. gameObject_ must be set before any of these calls.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace flume {

Transform* Component::transform() const { return gameObject_->transform(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::compareTag(std::string_view t) const { return gameObject_->compareTag(t); }
const std::string& Component::nameImpl() const { return gameObject_->name(); }
void Component::setNameImpl(std::string n) { gameObject_->setName(std::move(n)); }

void Component::destroyNow() {
    // A transform goes only with its object.
    if (dynamic_cast<Transform*>(this)) return;
    // No member may be touched after this call.
    gameObject_->detach(this);  // deletes this
}

}  // namespace flume
