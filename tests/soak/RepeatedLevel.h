#pragma once
// A content directory like the game's in which one level's slide is laid end to end: its pieces,
// coins and obstacles repeated `copies` times, then, when `upTo` is longer, one gently falling
// straight to make it `upTo` metres. For the rides and benchmarks of long slides (point
// FLUME_CONTENT_DIR at it before the game starts).
#include <filesystem>
#include <string>

namespace flume::test {

// "" when written, else why not.
std::string writeRepeatedLevel(const std::filesystem::path& dir, int levelIndex, int copies, float upTo = 0);

}  // namespace flume::test
