#pragma once
// Equal widgets laid out from their count, so that a list grows by data alone: a grid of square
// cells (the level list) and a row (the store's tabs). Areas and cells are in canvas units, given
// by their centres and sizes as the kit's builders take them.
#include <vector>

#include "platform/core/Vector2.h"

namespace flume::kit {

struct Cells {
    std::vector<Vector2> centres;  // in reading order: row by row from the top, left to right
    Vector2 size;                  // of every cell
};

// `count` square cells inside the area, `gap` apart. The column count is the one that gives the
// largest cells; a cell is never larger than `largest`. The block is centred in the area and a
// last row that is not full starts at the left, as text does.
Cells grid(int count, Vector2 centre, Vector2 size, float gap, float largest);

// `count` cells side by side, `gap` apart, filling the row's width but each at most `widest`
// wide, as high as the row; the block is centred on the row.
Cells row(int count, Vector2 centre, Vector2 size, float gap, float widest);

}  // namespace flume::kit
