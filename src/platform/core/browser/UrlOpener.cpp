#include "platform/core/UrlOpener.h"

#include <emscripten.h>

#include "platform/core/Log.h"
#include "platform/core/OneLine.h"

namespace flume {

namespace {

// A new tab, cut off from the game's page (noopener, which also makes window.open return null, so
// a blocked pop-up cannot be told apart). Without a window (node) there is nowhere to open it.
// clang-format off: the body is JavaScript
EM_JS(int, openInNewTab, (const char* url), {
    if (typeof window == 'undefined') return 0;
    window.open(UTF8ToString(url), '_blank', 'noopener');
    return 1;
});
// clang-format on

}  // namespace

bool UrlOpener::open(const std::string& url) {
    if (!openInNewTab(url.c_str())) {
        Log::error("could not open a browser tab for " + quotedLine(url));
        return false;
    }
    return true;
}

}  // namespace flume
