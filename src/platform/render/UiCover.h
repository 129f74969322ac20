#pragma once
// What the UI hides of the scene under it, read from the UI's drawing order: an opaque image over
// the whole screen (a splash, a loading screen) hides everything before it; opaque bars across the
// screen's width, laid from its bottom and top edges, hide the rows under them; a see-through flat
// image over the whole screen (behind a dialog) is a veil, which can as well be laid over the
// scene's picture before it is stretched, at a fraction of the pixels. What is drawn under a laid
// veil is then drawn over it, in its colour veiled (mix(c, veil, veil alpha), alpha kept), which
// blends to the same pixels.
#include <cstddef>
#include <vector>

#include "platform/core/Color.h"

namespace flume {

struct UiDrawItem;

// A veil over the whole screen: its place in the UI's drawing order and its colour as drawn.
struct Veil {
    std::size_t index = 0;
    Color color;
};

// Rows [bottom, top) of a screen, y up.
struct Rows {
    int bottom = 0, top = 0;
};

class UiCover {
public:
    // The last item that hides everything drawn before it, the scene included: an opaque image over
    // the whole `width` × `height` screen. items.size() when there is none.
    static std::size_t coveringItem(const std::vector<UiDrawItem>& items, int width, int height);
    // The veils over the whole screen among the items, in drawing order, with their colours as drawn.
    static std::vector<Veil> veils(const std::vector<UiDrawItem>& items, int width, int height);
    // The rows of a `width` × `height` screen that opaque bars across its whole width leave open.
    // Only there can the scene show.
    static Rows openRows(const std::vector<UiDrawItem>& items, int width, int height);
    // A graphic's colour as the state of its control shows it: greyed and faded while the control
    // cannot be pressed, darker while a pointer holds it.
    static Color stateTint(Color c, const UiDrawItem& item);
};

}  // namespace flume
