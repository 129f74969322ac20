/*
 * Keeps one generator state for the whole process, so the order of calls from anywhere decides
 * which number each caller gets.
 */
#include "platform/core/Random.h"

namespace flume {

namespace {
// xoshiro256** seeded through splitmix64: fast, and the same sequence on every platform.
struct Xoshiro {
    std::uint64_t s[4];
    void seed(std::uint64_t x) {
        for (auto& v : s) {
            // Each word mixes a different x reversibly, so at most one of the four can be zero; an
            // all-zero state would yield zeros forever.
            x += 0x9E3779B97F4A7C15ull;
            std::uint64_t z = x;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            v = z ^ (z >> 31);
        }
    }
    static std::uint64_t rotl(std::uint64_t v, int k) { return (v << k) | (v >> (64 - k)); }
    std::uint64_t next() {
        std::uint64_t r = rotl(s[1] * 5, 7) * 9;
        std::uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = rotl(s[3], 45);
        return r;
    }
};
Xoshiro& gen() {
    static Xoshiro g = [] {
        Xoshiro x;
        x.seed(0x5EEDull);
        return x;
    }();
    return g;
}
}  // namespace

void Random::initState(std::uint64_t seed) { gen().seed(seed); }
std::uint64_t Random::nextBits() { return gen().next(); }

int Random::range(int min, int max) {
    if (max <= min) return min;
    // Subtracting in 64 bits avoids overflow for far-apart bounds. With min 3 and max 7 the span
    // is 4, giving 3 to 6.
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(gen().next() % span));
}

// Keeps the top 24 bits, which a float holds exactly; 16777215 / 16777215 gives exactly 1.
float Random::value() { return static_cast<float>(gen().next() >> 40) / static_cast<float>((1u << 24) - 1); }

float Random::range(float min, float max) { return min + (max - min) * value(); }

}  // namespace flume
