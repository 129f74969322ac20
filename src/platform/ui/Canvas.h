#pragma once
// The root of a screen-space user interface. Its area is the whole screen; widgets under it are
// laid out in canvas units on a 1080 × 1920 portrait reference, scaled to the real screen by
// scaleFactor(). A canvas under another canvas is part of that one's drawing. Canvases draw in
// ascending sortingOrder, equal orders in the order they were created; later ones are on top.
#include "platform/core/Behaviour.h"
#include "platform/core/Vector2.h"
#include "platform/ui/Rect.h"

namespace flume {

// How a canvas's reference area meets a screen of another shape.
enum class ScreenMatchMode {
    MatchWidthOrHeight,  // scaled by a blend of the width's and the height's ratios
    Expand,              // scaled so that the whole reference area fits on the screen
};

class Canvas : public Behaviour {
public:
    Vector2 referenceResolution{1080, 1920};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    // With MatchWidthOrHeight: 0 scales by width, 1 by height, between them a logarithmic blend.
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;

    // Pixels per canvas unit on the current screen.
    float scaleFactor() const;
    // The canvas area in canvas units, origin bottom-left.
    Rect canvasRect() const;
    // The canvas area in screen pixels.
    Rect screenRect() const;
    // A root canvas has no canvas above it.
    bool isRootCanvas() const;
    std::uint64_t registration() const { return registration_; }

protected:
    void awake() override;
    void onDestroy() override;

private:
    std::uint64_t registration_ = 0;
    friend class UiSystem;
};

}  // namespace flume
