#pragma once
// Hit testing looks at the canvases from the top down and stops at the first target; the draw list
// lays every widget out in drawing order, and RectTransform::screenRect() one widget. The three
// must agree on what is where and on top.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace flume::test {

// The last target in drawing order over the point.
inline GameObject* topDrawn(UiSystem& ui, Vector2 p) {
    GameObject* top = nullptr;
    for (const UiDrawItem& item : ui.drawList())
        if (item.raycastTarget && item.screenRect.contains(p)) top = item.object;
    return top;
}

// Raycasts over a grid of the screen, its edges included, each against the draw list; returns how
// many points hit something. Each widget's own screen rectangle is the draw list's too.
inline int expectHitsAgreeEverywhere(UiSystem& ui, const std::string& when) {
    for (const UiDrawItem& item : ui.drawList()) {
        if (auto* rt = item.object->getComponent<RectTransform>()) {
            EXPECT_TRUE(rt->screenRect() == item.screenRect) << when << ": " << item.object->name();
        }
    }
    int hits = 0;
    const float w = float(ui.screenWidth()), h = float(ui.screenHeight());
    for (float x = 0; x <= w; x += w / 40) {
        for (float y = 0; y <= h; y += h / 64) {
            GameObject* hit = ui.raycast({x, y});
            EXPECT_EQ(hit, topDrawn(ui, {x, y})) << when << " at " << x << "," << y;
            hits += hit != nullptr;
        }
    }
    return hits;
}

}  // namespace flume::test
