#pragma once
// Settings shared by a widget and everything under it: a transparency multiplied into their
// drawing, whether their controls can be used, and whether they catch pointers at all. Groups
// nest (alphas multiply, any non-interactable or non-blocking group above wins) unless a group
// sets ignoreParentGroups. A disabled group has no effect.
#include "platform/core/Behaviour.h"

namespace flume {

class CanvasGroup : public Behaviour {
public:
    float alpha() const { return alpha_; }
    // Clamped to [0, 1]. An alpha of 0 hides the widgets but still catches pointers.
    void setAlpha(float a);

    // False: controls under the group ignore pointers (they still block what lies beneath).
    bool interactable = true;
    // False: the widgets under the group are skipped by hit testing; pointers pass through.
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // What the groups on an object and above it (up to one that ignores its parents) allow.
    static bool allowsInteraction(const GameObject& go);
    static bool allowsRaycasts(const GameObject& go);

private:
    float alpha_ = 1;
};

}  // namespace flume
