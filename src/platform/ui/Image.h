#pragma once
// A coloured rectangle, optionally showing a sprite and partly filled (progress bars, radial
// timers).
#include <string>

#include "platform/ui/Graphic.h"

namespace flume {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Graphic {
public:
    std::string sprite;  // name of the sprite in the content; empty draws a plain rectangle
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    // Clamped to [0, 1].
    void setFillAmount(float v);

private:
    float fillAmount_ = 1;
};

}  // namespace flume
