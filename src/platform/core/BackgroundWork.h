#pragma once
// Work that may run beside the caller's own: on another thread where the build has threads, and
// where it has none (the browser build) when its result is first asked for. The result is the same.
#include <future>
#include <utility>

namespace flume {

struct BackgroundWork {
    static std::launch policy();

    template <class F>
    static auto start(F&& work) {
        return std::async(policy(), std::forward<F>(work));
    }
};

}  // namespace flume
