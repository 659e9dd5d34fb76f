#pragma once
// A tile map component: a grid of floor and wall tiles from scene data, drawn as one batched mesh
// per layer and made solid with merged wall rectangles. At creation it builds three children:
//   "Floor"      every floor cell, a sprite picked per cell from `floorSprites` with a slight
//                brightness variation (deterministic from `seed`)
//   "WallSides"  the front face of each wall cell whose cell below is not a wall, hanging over the
//                cell below
//   "WallTops"   the top face of every wall cell
//   "WallColliders" (layer `wallLayer`) a WallGeometryCollider2D of the merged wall cells
// Cell (0, 0) of the bottom row has its lower-left corner at this object's origin.
//
// Scene data: "rows" (top row first, all of one length) with an optional "legend" {"#": "Wall", ".": "Floor",
// " ": "Empty"}, or "tiles" (ids 0 empty, 1 floor, 2 wall) with "columns"; "tileSize", "sheet",
// "floorSprites", "wallTopSprites", "wallSideSprites", "seed", "sortingOrder", "wallLayer".
// A grid that cannot be built from them fails the load of the scene or template that holds it.

#include <map>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"
#include "engine/tilemap/TileGrid.h"

namespace Engine {

class TileMap : public Component {
    ROLLFIRE_COMPONENT(TileMap)
public:
    // Brightness variation of floor tiles (± this fraction).
    static constexpr float FLOOR_VARIATION = 0.04f;

    void OnCreate() override;

    // Scene data.
    float tileSize = 10.0f;
    std::vector<std::string> rows;
    std::map<char, TileKind> legend = TileGrid::DefaultLegend();
    std::vector<int> tiles;
    int columns = 0;
    std::string sheet = "Level";
    std::vector<std::string> floorSprites{"Floor0", "Floor1", "Floor2", "Floor3", "Floor4", "Floor5", "Floor6", "Floor7"};
    std::vector<std::string> wallTopSprites{"WallTop", "WallTopVent"};
    std::vector<std::string> wallSideSprites{"WallSide", "WallSideLight"};
    int seed = 1;
    int sortingOrder = -1000;
    LayerField wallLayer{-1};

    const TileGrid& Grid() const { return grid; }
    // The centre of a cell in this object's space (row 0 at the top).
    Vector2 CellCenter(int column, int row) const;
    const MeshRef& FloorMesh() const { return floorMesh; }
    const MeshRef& WallSideMesh() const { return wallSideMesh; }
    const MeshRef& WallTopMesh() const { return wallTopMesh; }
    SceneObject* Colliders() const { return colliders; }

    static void Register();

private:
    // The grid of `rows` and `legend` or of `tiles` and `columns`; false with `error` on bad data.
    bool FillGrid(TileGrid& into, std::string& error) const;
    void Build();

    TileGrid grid;
    MeshRef floorMesh;
    MeshRef wallSideMesh;
    MeshRef wallTopMesh;
    SceneObject* colliders = nullptr;
};

void RegisterTileMapComponents();

}  // namespace Engine
