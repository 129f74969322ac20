/*
 * Keeps the fill amount within range on entry, so 1.5 is stored as 1.
 */
#include "platform/ui/Image.h"

#include "platform/core/Mathf.h"

namespace flume {

void Image::setFillAmount(float v) { fillAmount_ = Mathf::Clamp01(v); }

}  // namespace flume
