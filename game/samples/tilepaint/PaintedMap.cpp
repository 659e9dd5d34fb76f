/*
 * Keeps a fixed-size grid of tile ids in one flat vector and guards what gets into it. Paint and
 * FromSave refuse ids outside 0 to MAX_ID, and both report whether they took the change, so a
 * caller knows when to redraw.
 */
#include "game/samples/tilepaint/PaintedMap.h"

namespace Samples {

PaintedMap::PaintedMap(int columns, int rows)
    : columns(columns), rows(rows), tiles(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), 0) {}

int PaintedMap::At(int column, int row) const {
    // With 16 columns, column 3 of row 2 is index 2 * 16 + 3 = 35. Contains has to come first:
    // column 16 of row 0 would otherwise read the first cell of row 1.
    return Contains(column, row) ? tiles[static_cast<std::size_t>(row * columns + column)] : 0;
}

bool PaintedMap::Paint(int column, int row, int id) {
    if (!Contains(column, row) || id < 0 || id > MAX_ID) return false;
    int& cell = tiles[static_cast<std::size_t>(row * columns + column)];
    if (cell == id) return false;
    cell = id;
    return true;
}

void PaintedMap::Fill(int id) { tiles.assign(tiles.size(), id); }

void PaintedMap::FillBordered() {
    // A map one or two cells wide or high has no inner cells, so it becomes all 2.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            tiles[static_cast<std::size_t>(r * columns + c)] = (r == 0 || c == 0 || r == rows - 1 || c == columns - 1) ? 2 : 1;
}

bool PaintedMap::FromSave(const PaintedMapSave& save, std::string& why) {
    if (save.columns != columns || save.rows != rows) {
        why = "it is " + std::to_string(save.columns) + " x " + std::to_string(save.rows) + ", not " + std::to_string(columns) + " x " +
              std::to_string(rows);
        return false;
    }
    if (save.tiles.size() != tiles.size()) {
        why = "it has " + std::to_string(save.tiles.size()) + " tiles, not " + std::to_string(tiles.size());
        return false;
    }
    // Every id is checked before the assignment, so a refusal leaves the current tiles whole.
    for (int id : save.tiles) {
        if (id < 0 || id > MAX_ID) {
            why = "it holds the tile id " + std::to_string(id);
            return false;
        }
    }
    tiles = save.tiles;
    return true;
}

}  // namespace Samples
