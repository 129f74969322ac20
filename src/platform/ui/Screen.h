#pragma once
// The screen's size in pixels, as the running engine's UI knows it (1080 × 1920 by default;
// the player sets it from its window).
namespace flume {

class Screen {
public:
    static int width();
    static int height();
};

}  // namespace flume
