#pragma once
// Sums of stored 32-bit values that stop at the ends of the range instead of wrapping round: a
// balance near the largest number plus a reward stays the largest number, never turns negative.
#include <cstdint>
#include <limits>

namespace flume {

inline constexpr int32_t saturatingAdd(int32_t value, int32_t delta) {
    const int64_t sum = static_cast<int64_t>(value) + delta;
    if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum);
}

}  // namespace flume
