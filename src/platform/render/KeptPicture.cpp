/*
 * Picks how a frame's picture is shown by comparing its key with the previous frame's and the held
 * one's.
 */
#include "platform/render/KeptPicture.h"

#include <cassert>

namespace flume {

KeptPicture::Show KeptPicture::choose(const DrawList& list) {
    assert(list.sceneShown && "only a frame that shows the scene has a picture to keep");
    const bool still = last_ && alike(list.key, *last_, list.timeStands);
    // Stored before the returns, so the next call always compares with this frame.
    last_ = list.key;
    if (held_ && alike(list.key, *held_, list.timeStands)) return Show::Kept;
    const bool windowSized = list.picture.width == list.width && list.picture.height == list.height;
    if (windowSized && !still) {
        held_.reset();
        return Show::Window;
    }
    return Show::Picture;
}

}  // namespace flume
