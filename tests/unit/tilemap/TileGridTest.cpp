// Tile grids from rows of characters or lists of ids.

#include <gtest/gtest.h>

#include "engine/tilemap/TileGrid.h"

namespace {

using Engine::TileGrid;
using Engine::TileKind;

TEST(TileGrid, RowsWithTheDefaultLegendPadShortRows) {
    TileGrid grid;
    std::string error;
    // The second row has two characters for three columns, so its last cell is filled as Empty. At
    // takes the column first, and row 0 is the first string.
    ASSERT_TRUE(grid.FromRows({"###", "#.", "# #"}, TileGrid::DefaultLegend(), error)) << error;
    EXPECT_EQ(grid.Columns(), 3);
    EXPECT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.At(1, 1), TileKind::Floor);
    EXPECT_EQ(grid.At(2, 1), TileKind::Empty) << "missing cell";
    EXPECT_EQ(grid.At(1, 2), TileKind::Empty);
    EXPECT_EQ(grid.At(-1, 0), TileKind::Empty) << "outside";
    EXPECT_EQ(grid.At(3, 0), TileKind::Empty) << "outside";
}

TEST(TileGrid, WallCellsAreListedFromTheBottomRowUp) {
    TileGrid grid;
    std::string error;
    ASSERT_TRUE(grid.FromRows({"#.", ".."}, TileGrid::DefaultLegend(), error));
    // The last string comes first: ".." gives 0, 0 and then "#." gives 1, 0.
    EXPECT_EQ(grid.WallCellsBottomUp(), (std::vector<std::uint8_t>{0, 0, 1, 0}));
}

TEST(TileGrid, BadDataIsRefusedWithAReason) {
    TileGrid grid;
    std::string error;
    EXPECT_FALSE(grid.FromRows({"#x#"}, TileGrid::DefaultLegend(), error));
    EXPECT_NE(error.find("'x'"), std::string::npos) << error;
    // Three ids cannot fill rows of two columns.
    EXPECT_FALSE(grid.FromIds({1, 2, 1}, 2, error)) << "not whole rows";
    EXPECT_FALSE(grid.FromIds({1, 3}, 2, error));
    EXPECT_NE(error.find("unknown id 3"), std::string::npos) << error;
    // Zero columns are refused even though no row is left incomplete.
    EXPECT_FALSE(grid.FromIds({}, 0, error));
}

TEST(TileGrid, IdsMatchTheRowForm) {
    TileGrid fromIds, fromRows;
    std::string error;
    // Ids run from the top row down: 2 is a wall, 1 floor and 0 empty, so the second row 2, 1, 0
    // equals "#. ".
    ASSERT_TRUE(fromIds.FromIds({2, 2, 2, 2, 1, 0}, 3, error)) << error;
    ASSERT_TRUE(fromRows.FromRows({"###", "#. "}, TileGrid::DefaultLegend(), error)) << error;
    EXPECT_EQ(fromIds.WallCellsBottomUp(), fromRows.WallCellsBottomUp());
    // The wall list cannot tell floor from empty, so the kinds are compared cell by cell.
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 2; ++r) EXPECT_EQ(fromIds.At(c, r), fromRows.At(c, r));
}

}  // namespace
