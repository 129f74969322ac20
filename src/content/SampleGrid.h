#pragma once
// The track's centre-line samples bucketed by where they stand on the ground plan (x, z), so that
// a question about the slide near one place looks at what stands near it, not at the whole track.
// A cell also keeps its lowest sample, so a place the track crosses again and again (a corkscrew)
// costs one look per cell, not one per pass.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "content/TrackBuilder.h"

namespace flume {

class SampleGrid {
public:
    SampleGrid(const std::vector<TrackSample>& samples, float cell);

    // The lowest centre of the samples inside the rectangle about `centre` turned by the yaw
    // `rotation`, reaching `halfAcross` to either side of its local x axis and `halfAlong` of its
    // local z axis (strict bounds); `none` when no sample is inside.
    float lowestIn(Vector3 centre, Quaternion rotation, float halfAcross, float halfAlong, float none) const;

private:
    struct Cell {
        float lowest;
        std::vector<std::uint32_t> samples;
    };
    static std::int64_t key(std::int64_t ix, std::int64_t iz) { return (ix << 32) ^ (iz & 0xffffffff); }
    std::int64_t index(float v) const;

    const std::vector<TrackSample>& samples_;
    float cell_;
    std::unordered_map<std::int64_t, Cell> cells_;
};

}  // namespace flume
