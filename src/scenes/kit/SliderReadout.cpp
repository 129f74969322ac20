/*
 * The label is written only when the rounded text differs from what it already shows.
 */
#include "scenes/kit/SliderReadout.h"

#include <cmath>

namespace flume {

std::string SliderReadout::textFor(float value, float minValue) {
    if (value <= minValue) return "OFF";
    // Halves round away from zero: -12.5 reads "-13 dB".
    const long db = std::lround(value);
    return std::to_string(db == 0 ? 0 : db) + " dB";
}

void SliderReadout::show() {
    if (!slider || !label) return;
    std::string text = textFor(slider->value(), slider->minValue());
    if (label->textUtf8() != text) label->setText(text);
}

}  // namespace flume
