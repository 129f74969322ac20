/*
 * Finds how low the track's centre line gets inside a turned rectangle on the ground plan. The
 * constructor sorts sample indices into square cells and keeps each cell's minimum height. A query
 * walks the cells around the rectangle, skips those clearly outside, takes the stored minimum of
 * those clearly inside and tests single samples only in the rest. The samples are held by
 * reference, so the vector must outlive the grid and stay unchanged.
 */
#include "content/SampleGrid.h"

#include <algorithm>
#include <cmath>

namespace flume {

SampleGrid::SampleGrid(const std::vector<TrackSample>& samples, float cell) : samples_(samples), cell_(cell) {
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const Vector3 c = samples[i].centre;
        // An existing cell is left as it is, so c.y seeds the minimum only for the cell's first
        // sample.
        auto [it, fresh] = cells_.try_emplace(key(index(c.x), index(c.z)), Cell{c.y, {}});
        it->second.lowest = std::min(it->second.lowest, c.y);
        it->second.samples.push_back(static_cast<std::uint32_t>(i));
    }
}

// Floor, not a plain cast: with 8 m cells, -3 belongs to cell -1, while truncation would put it in
// cell 0 together with +3.
std::int64_t SampleGrid::index(float v) const { return static_cast<std::int64_t>(std::floor(v / cell_)); }

float SampleGrid::lowestIn(Vector3 centre, Quaternion rotation, float halfAcross, float halfAlong, float none) const {
    const Quaternion toLocal = Quaternion::inverse(rotation);
    auto inside = [&](Vector3 p, float margin) {
        const Vector3 local = toLocal * (p - centre);
        return std::fabs(local.x) < halfAcross - margin && std::fabs(local.z) < halfAlong - margin;
    };
    // A cell whose corners all lie this far inside holds only samples inside, whatever the rounding.
    constexpr float kSure = 0.01f;
    const float reach = std::sqrt(halfAcross * halfAcross + halfAlong * halfAlong);
    // Slightly more than half the square root of 2, so rounding cannot make a cell's reach too
    // short; 8 m cells give about 5.66 m.
    const float halfDiagonal = cell_ * 0.7072f;
    float lowest = none;
    bool found = false;
    for (std::int64_t ix = index(centre.x - reach); ix <= index(centre.x + reach); ++ix) {
        for (std::int64_t iz = index(centre.z - reach); iz <= index(centre.z + reach); ++iz) {
            const auto it = cells_.find(key(ix, iz));
            if (it == cells_.end()) continue;
            const float x0 = static_cast<float>(ix) * cell_, z0 = static_cast<float>(iz) * cell_;
            const Vector3 middle{x0 + cell_ / 2, centre.y, z0 + cell_ / 2};
            const Vector3 local = toLocal * (middle - centre);
            if (std::fabs(local.x) > halfAcross + halfDiagonal || std::fabs(local.z) > halfAlong + halfDiagonal) continue;
            const Cell& c = it->second;
            // The rectangle is convex, so four corners inside mean the whole cell is inside.
            const bool whole = inside({x0, centre.y, z0}, kSure) && inside({x0 + cell_, centre.y, z0}, kSure) &&
                               inside({x0, centre.y, z0 + cell_}, kSure) && inside({x0 + cell_, centre.y, z0 + cell_}, kSure);
            if (whole) {
                // The first hit replaces none instead of being compared with it, so a low none
                // cannot win.
                lowest = found ? std::min(lowest, c.lowest) : c.lowest;
                found = true;
                continue;
            }
            for (std::uint32_t i : c.samples) {
                const Vector3 p = samples_[i].centre;
                if (!inside(p, 0)) continue;
                lowest = found ? std::min(lowest, p.y) : p.y;
                found = true;
            }
        }
    }
    return lowest;
}

}  // namespace flume
