#pragma once
// The game's one random generator; seeding it makes a run repeat exactly.
#include <cstdint>

namespace flume {

class Random {
public:
    static void initState(std::uint64_t seed);
    // Uniform in [min, max); min when max <= min.
    static int range(int min, int max);
    // Uniform in [min, max].
    static float range(float min, float max);
    // Uniform in [0, 1].
    static float value();
    static std::uint64_t nextBits();
};

}  // namespace flume
