#pragma once
// Hands an address to whatever shows it to the player: the desktop's opener program, or a new tab
// of the browser the game runs in. Application::openURL checks the address before it gets here.
#include <string>

namespace flume {

struct UrlOpener {
    // False, with one error line logged, when the address could not be handed over.
    static bool open(const std::string& url);
};

}  // namespace flume
