#include "platform/core/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <thread>

#include "platform/core/Log.h"
#include "platform/core/OneLine.h"

extern char** environ;

namespace flume {

bool UrlOpener::open(const std::string& url) {
    // xdg-open with an argument vector: the address can never become shell syntax.
    pid_t pid = 0;
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char**>(argv), environ);
    if (rc != 0) {
        Log::error("could not start xdg-open to open " + quotedLine(url));
        return false;
    }
    // The opener is a child of the game: one left unreaped stays a zombie for the rest of the
    // run. A waiter of its own reaps it without holding up the frame, however long it takes.
    std::thread([pid] {
        while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace flume
