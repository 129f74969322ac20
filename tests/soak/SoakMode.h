#pragma once
// Each soak and fault test has two sizes: a short form that runs in `make test` in a few seconds,
// and the long form `make soak` asks for with FLUME_SOAK=1.
#include <cstdlib>
#include <string>

namespace flume::test {

inline bool longSoak() {
    const char* v = std::getenv("FLUME_SOAK");
    return v && std::string(v) == "1";
}

// `shortCount` in `make test`, `longCount` in `make soak`.
inline int soakCount(int shortCount, int longCount) { return longSoak() ? longCount : shortCount; }

// The source tree (FLUME_SOURCE_DIR, set by CTest and by `make soak`).
inline std::string sourceDir() {
    const char* v = std::getenv("FLUME_SOURCE_DIR");
    return v && *v ? v : FLUME_SOURCE_TREE;
}

}  // namespace flume::test
