/*
 * Answers whether a widget may be used or hit by climbing from its object through the parents
 * until a group refuses or one ends the climb.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"

namespace flume {

void CanvasGroup::setAlpha(float a) { alpha_ = Mathf::Clamp01(a); }

namespace {
template <class F>
bool allGroups(const GameObject& go, F&& allows) {
    for (const GameObject* g = &go; g; g = g->parentObject()) {
        bool stop = false, allowed = true;
        g->forEachComponent<CanvasGroup>([&](CanvasGroup* group) {
            if (!group->enabled() || !allowed) return;
            allowed = allows(*group);
            // Acted on only after this object's groups have been asked, so a group that ignores
            // its parents can still refuse by itself.
            stop = stop || group->ignoreParentGroups;
        });
        if (!allowed) return false;
        if (stop) break;
    }
    return true;
}
}  // namespace

bool CanvasGroup::allowsInteraction(const GameObject& go) {
    return allGroups(go, [](const CanvasGroup& g) { return g.interactable; });
}
bool CanvasGroup::allowsRaycasts(const GameObject& go) {
    return allGroups(go, [](const CanvasGroup& g) { return g.blocksRaycasts; });
}

}  // namespace flume
