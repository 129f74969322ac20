#pragma once
// Steps the engine and records a label's text at every frame where it changed, so a test can
// state a typing timeline as (frame, text) pairs. Frame 1 is the first tick, in which components
// start.
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace flume::test {

using Timeline = std::vector<std::pair<int, std::u16string>>;

// Ticks `frames` frames of `dt`; stops recording (but keeps ticking) once the label is gone.
// `onFrame`, if given, runs after each tick with the frame number.
template <class F>
Timeline recordLabel(Engine& engine, Ref<Text> label, int frames, float dt, F onFrame) {
    Timeline out;
    std::u16string last = label ? label->text() : std::u16string();
    for (int frame = 1; frame <= frames; ++frame) {
        engine.tick(dt);
        onFrame(frame);
        if (Text* t = label.get(); t && t->text() != last) {
            last = t->text();
            out.emplace_back(frame, last);
        }
    }
    return out;
}

inline Timeline recordLabel(Engine& engine, Ref<Text> label, int frames, float dt) {
    return recordLabel(engine, label, frames, dt, [](int) {});
}

}  // namespace flume::test
