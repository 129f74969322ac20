#pragma once
// Whether the scene's kept picture can be shown again, by the keys of the frames' pictures: it
// stands when this frame's picture is the kept one, or while time stands still (a paused race under
// its panel) and the same things are seen from the same place, as what still stirs then (a pose
// settling by a hair) is not worth a frame's drawing.
#include <optional>

#include "platform/render/DrawList.h"

namespace flume {

class KeptPicture {
public:
    enum class Show {
        Kept,     // the kept picture, as it is
        Window,   // drawn straight into the window; the kept picture is given up
        Picture,  // drawn into the picture, which is then kept (hold) and shown
    };
    // How the picture of `list` is shown. A moving scene at the window's own size is drawn straight
    // into the window: its picture would be copied over every pixel, only to be drawn anew the
    // next frame. Once a frame looks like the one before it, the picture is made, and kept while
    // the scene stands.
    Show choose(const DrawList& list);
    // The picture now holds the frame of `key`.
    void hold(const PictureKey& key) { held_ = key; }
    // The picture holds nothing that can be shown again.
    void drop() { held_.reset(); }

private:
    static bool alike(const PictureKey& a, const PictureKey& b, bool timeStands) {
        return a == b || (timeStands && a.layout == b.layout);
    }
    std::optional<PictureKey> held_, last_;
};

}  // namespace flume
