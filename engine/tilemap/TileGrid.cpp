/*
 * Holds a tile map as one row-major array, filled either from text rows through a legend or from a
 * flat list of numeric ids. Row 0 is the first row given, and WallCellsBottomUp reverses that
 * order for users that count from the bottom.
 */
#include "engine/tilemap/TileGrid.h"

#include <algorithm>

namespace Engine {

std::map<char, TileKind> TileGrid::DefaultLegend() {
    return {{'#', TileKind::Wall}, {'.', TileKind::Floor}, {' ', TileKind::Empty}};
}

// The longest line sets the width, and shorter ones are padded with Empty. An unknown character
// returns false with the grid already resized and partly filled.
bool TileGrid::FromRows(const std::vector<std::string>& lines, const std::map<char, TileKind>& legend, std::string& error) {
    std::size_t width = 0;
    for (const std::string& line : lines) width = std::max(width, line.size());
    columns = static_cast<int>(width);
    rows = static_cast<int>(lines.size());
    cells.assign(width * lines.size(), TileKind::Empty);
    for (std::size_t r = 0; r < lines.size(); ++r) {
        for (std::size_t c = 0; c < lines[r].size(); ++c) {
            auto it = legend.find(lines[r][c]);
            if (it == legend.end()) {
                error = "row " + std::to_string(r) + " column " + std::to_string(c) + ": character '" +
                        std::string(1, lines[r][c]) + "' is not in the legend";
                return false;
            }
            cells[r * width + c] = it->second;
        }
    }
    return true;
}

// Six ids in 3 columns make 2 rows; an empty list makes none. A bad column count leaves the grid
// as it was.
bool TileGrid::FromIds(const std::vector<int>& ids, int columnCount, std::string& error) {
    if (columnCount <= 0 || ids.size() % static_cast<std::size_t>(columnCount) != 0) {
        error = "the tile list must fill whole rows of \"columns\" tiles";
        return false;
    }
    columns = columnCount;
    rows = static_cast<int>(ids.size()) / columnCount;
    cells.resize(ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // Checked before the cast, so no value outside the enum's range gets stored.
        if (ids[i] < 0 || ids[i] > static_cast<int>(TileKind::Wall)) {
            error = "tile " + std::to_string(i) + ": unknown id " + std::to_string(ids[i]) + " (0 empty, 1 floor, 2 wall)";
            return false;
        }
        cells[i] = static_cast<TileKind>(ids[i]);
    }
    return true;
}

// Outside the grid reads as Empty, so callers can probe neighbours without a bounds check.
TileKind TileGrid::At(int column, int row) const {
    if (column < 0 || row < 0 || column >= columns || row >= rows) return TileKind::Empty;
    return cells[static_cast<std::size_t>(row) * columns + column];
}

std::vector<std::uint8_t> TileGrid::WallCellsBottomUp() const {
    std::vector<std::uint8_t> solid(cells.size(), 0);
    // With 3 rows of 4 columns, column 1 of row 0 lands at (3 - 1 - 0) * 4 + 1 = 9, in the last
    // row.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            solid[static_cast<std::size_t>(rows - 1 - r) * columns + c] = At(c, r) == TileKind::Wall ? 1 : 0;
    return solid;
}

}  // namespace Engine
