/*
 * Computes cell centres and one common size from a count and an area, keeping no state between
 * calls. Both functions settle the cell size first, add the gap to get the pitch, then step from
 * the first cell's centre; y grows upward, so grid rows descend by subtraction.
 */
#include "scenes/kit/Layout.h"

#include <algorithm>

namespace flume::kit {

Cells grid(int count, Vector2 centre, Vector2 size, float gap, float largest) {
    Cells cells;
    if (count <= 0) return cells;
    int columns = 1;
    float side = 0;
    // Five cells in 300 x 200 without gaps give sides 40, 66.7, 100, 75 and 60, so 3 columns win;
    // a tie keeps the fewer columns.
    for (int c = 1; c <= count; ++c) {
        const int rows = (count + c - 1) / c;
        const float s = std::min((size.x - gap * static_cast<float>(c - 1)) / static_cast<float>(c),
                                 (size.y - gap * static_cast<float>(rows - 1)) / static_cast<float>(rows));
        if (s > side) {
            side = s;
            columns = c;
        }
    }
    side = std::max(0.0f, std::min(side, largest));
    const int rows = (count + columns - 1) / columns;
    const float pitch = side + gap;
    const float left = centre.x - (pitch * static_cast<float>(columns - 1)) / 2;
    const float top = centre.y + (pitch * static_cast<float>(rows - 1)) / 2;
    for (int i = 0; i < count; ++i)
        cells.centres.push_back({left + pitch * static_cast<float>(i % columns), top - pitch * static_cast<float>(i / columns)});
    cells.size = {side, side};
    return cells;
}

Cells row(int count, Vector2 centre, Vector2 size, float gap, float widest) {
    Cells cells;
    if (count <= 0) return cells;
    // Gaps wider than the row would make this negative, hence the floor at 0.
    const float width =
        std::max(0.0f, std::min(widest, (size.x - gap * static_cast<float>(count - 1)) / static_cast<float>(count)));
    const float pitch = width + gap;
    const float left = centre.x - (pitch * static_cast<float>(count - 1)) / 2;
    for (int i = 0; i < count; ++i) cells.centres.push_back({left + pitch * static_cast<float>(i), centre.y});
    cells.size = {width, size.y};
    return cells;
}

}  // namespace flume::kit
