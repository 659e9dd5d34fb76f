#pragma once
// The tile painter's map: tile ids (0 empty, 1 floor, 2 wall) row-major from the top row, and its
// save form, checked when read back: a saved map of another size or with an unknown id is refused.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace Samples {

struct PaintedMapSave {
    int columns = 0;
    int rows = 0;
    std::vector<int> tiles;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(PaintedMapSave, columns, rows, tiles)

class PaintedMap {
public:
    static constexpr int MAX_ID = 2;

    PaintedMap(int columns, int rows);

    int Columns() const { return columns; }
    int Rows() const { return rows; }
    const std::vector<int>& Tiles() const { return tiles; }
    bool Contains(int column, int row) const { return column >= 0 && row >= 0 && column < columns && row < rows; }
    // 0 outside the map.
    int At(int column, int row) const;
    // False when the cell is outside or already holds `id` (nothing to redraw).
    bool Paint(int column, int row, int id);
    void Fill(int id);
    // A wall ring around a floor.
    void FillBordered();

    PaintedMapSave ToSave() const { return {columns, rows, tiles}; }
    // Takes a saved map of this size; `why` says what is wrong otherwise and nothing changes.
    bool FromSave(const PaintedMapSave& save, std::string& why);

private:
    int columns;
    int rows;
    std::vector<int> tiles;
};

}  // namespace Samples
