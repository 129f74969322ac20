// Lists laid out from their counts: every cell inside its area and clear of the others, whatever
// the count, so a level or a store tab more is data only.
#include <gtest/gtest.h>

#include <string>

#include "scenes/SceneRig.h"
#include "scenes/kit/Layout.h"

namespace flume {
namespace {

Rect cellRect(Vector2 centre, Vector2 size) { return {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y}; }

void expectInsideAndApart(const kit::Cells& cells, int count, Rect area, const std::string& what) {
    ASSERT_EQ(static_cast<int>(cells.centres.size()), count) << what;
    for (int i = 0; i < count; ++i) {
        const Rect r = cellRect(cells.centres[static_cast<std::size_t>(i)], cells.size);
        EXPECT_TRUE(r.xMin() >= area.xMin() - 1e-3f && r.xMax() <= area.xMax() + 1e-3f && r.yMin() >= area.yMin() - 1e-3f &&
                    r.yMax() <= area.yMax() + 1e-3f)
            << what << ": cell " << i << " leaves the area";
        for (int k = 0; k < i; ++k)
            EXPECT_FALSE(test::overlap(r, cellRect(cells.centres[static_cast<std::size_t>(k)], cells.size)))
                << what << ": cells " << k << " and " << i;
    }
}

TEST(Layout, GridsAndRowsOfAnyCountStayInsideTheirAreaAndApart) {
    const Vector2 centre{0, 40}, size{960, 1100};
    const Rect area = cellRect(centre, size);
    for (int count : {1, 2, 3, 15, 16, 17, 30, 64}) {
        const kit::Cells grid = kit::grid(count, centre, size, 36, 240);
        expectInsideAndApart(grid, count, area, "grid of " + std::to_string(count));
        EXPECT_LE(grid.size.x, 240);
        EXPECT_EQ(grid.size.x, grid.size.y);
    }
    // The largest cells win: fifteen levels make four columns of four rows.
    const kit::Cells fifteen = kit::grid(15, centre, size, 36, 240);
    EXPECT_FLOAT_EQ(fifteen.centres[4].x, fifteen.centres[0].x) << "the fifth starts the second row";
    EXPECT_LT(fifteen.centres[4].y, fifteen.centres[0].y);

    const Rect rowArea = cellRect({0, 700}, {1000, 100});
    for (int count : {1, 2, 3, 5}) {
        const kit::Cells row = kit::row(count, {0, 700}, {1000, 100}, 24, 300);
        expectInsideAndApart(row, count, rowArea, "row of " + std::to_string(count));
        EXPECT_NEAR(row.centres.front().x, -row.centres.back().x, 1e-3f) << "centred";
    }
}

}  // namespace
}  // namespace flume
