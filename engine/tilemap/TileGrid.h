#pragma once
// The cells of a tile map: a rectangle of tile kinds, row 0 at the top as written in scene data.
// Built from rows of characters with a legend, or from a list of tile ids with a column count.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Engine {

enum class TileKind : std::uint8_t { Empty = 0, Floor = 1, Wall = 2 };

class TileGrid {
public:
    // The legend used when scene data gives none: '#' wall, '.' floor, ' ' empty.
    static std::map<char, TileKind> DefaultLegend();
    // Rows may differ in length (missing cells are empty); false with `error` on an unknown character.
    bool FromRows(const std::vector<std::string>& rows, const std::map<char, TileKind>& legend, std::string& error);
    // Ids 0 empty, 1 floor, 2 wall, row-major from the top row; false with `error` on bad data.
    bool FromIds(const std::vector<int>& ids, int columns, std::string& error);

    int Columns() const { return columns; }
    int Rows() const { return rows; }
    // Empty outside the grid. Row 0 is the top row.
    TileKind At(int column, int row) const;
    // Row-major flags of the wall cells from the BOTTOM row up (the collider builder's order).
    std::vector<std::uint8_t> WallCellsBottomUp() const;

private:
    int columns = 0;
    int rows = 0;
    std::vector<TileKind> cells;
};

}  // namespace Engine
