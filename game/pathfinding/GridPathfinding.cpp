// The grid half of GridPathfinding: shape, walls and weights, conversions, nearest usable node.

#include "game/pathfinding/GridPathfinding.h"

#include <algorithm>

#include "engine/core/MathUtil.h"
#include "engine/core/SceneState.h"

namespace GridPathfindingSystem {
namespace {

// Keeps a node coordinate of a point far outside the level inside int before converting.
float ClampCoordinate(float nodeUnits) { return std::clamp(nodeUnits, -1.0e9f, 1.0e9f); }

// Grids made by CreateForScene, destroyed with their scene.
Engine::SceneLocal<std::vector<std::unique_ptr<GridPathfinding>>> sceneGrids;

// Drops only the pointer; the grid itself is destroyed by its owner.
void ForgetInstance() { GridPathfinding::instance = nullptr; }

}  // namespace

GridPathfinding* GridPathfinding::instance = nullptr;

GridPathfinding::GridPathfinding(Engine::Vector3 worldLowerLeft, Engine::Vector3 worldUpperRight, float _nodeSize)
    : nodeSize(_nodeSize), worldOrigin(worldLowerLeft) {
    // The shared grid is the scene's: whoever owns this one, the next scene does not see it.
    Engine::SceneState::OnClear(Engine::StateScope::Scene, &ForgetInstance);
    instance = this;
    // The span is counted in nodes and rounded: 10 units at node size 4 is 2.5, which rounds to
    // the even 2, so the columns stand at 0 and 4 from the corner.
    int width = Engine::MathUtil::RoundToInt(ClampCoordinate((worldUpperRight.x - worldLowerLeft.x) / nodeSize));
    int height = Engine::MathUtil::RoundToInt(ClampCoordinate((worldUpperRight.y - worldLowerLeft.y) / nodeSize));
    Allocate(width, height);
    Initialize(width, height);
}

// Leaves `instance` alone, so a grid built this way does not replace the shared one.
GridPathfinding::GridPathfinding(int mapWidth, int mapHeight, float _nodeSize, Engine::Vector3 _worldOrigin)
    : nodeSize(_nodeSize), worldOrigin(_worldOrigin) {
    Allocate(mapWidth, mapHeight);
    Initialize(mapWidth, mapHeight);
}

GridPathfinding& GridPathfinding::CreateForScene(Engine::Vector3 worldLowerLeft, Engine::Vector3 worldUpperRight, float nodeSize) {
    // The list holds pointers to the grids, so the returned reference survives the list growing.
    return *sceneGrids->emplace_back(std::make_unique<GridPathfinding>(worldLowerLeft, worldUpperRight, nodeSize));
}

GridPathfinding::~GridPathfinding() {
    // A grid built later may have taken over `instance`, which must then stay.
    if (instance == this) instance = nullptr;
}

void GridPathfinding::Allocate(int width, int height) {
    // A negative size (a corner below the other, a shrink past zero) gives an empty side.
    widthMax = std::max(width, 0);
    heightMax = std::max(height, 0);
    // Every cell starts as a null pointer, and both callers fill them all before linking the
    // nodes.
    mapNodes.assign(static_cast<std::size_t>(widthMax), std::vector<PathNode*>(static_cast<std::size_t>(heightMax)));
}

void GridPathfinding::Initialize(int /*mapWidth*/, int /*mapHeight*/) {
    // The block is appended and earlier blocks stay, so calling this again leaves old node
    // pointers valid although the cells now hold new nodes.
    NodeBlock& block = *nodeBlocks.emplace_back(
        std::make_unique<NodeBlock>(static_cast<std::size_t>(widthMax) * static_cast<std::size_t>(heightMax), heightMax));
    // Column by column is the layout BlockSearch counts on: at height 5 it reads index 13 as
    // column 13 / 5 = 2 and row 13 - 10 = 3, and steps east by adding 5.
    for (int x = 0; x < widthMax; ++x)
        for (int y = 0; y < heightMax; ++y) mapNodes[x][y] = block.Add(x, y);
    UpdateNodeConnections();
}

// Reads neighbours through mapNodes, so it has to run after the last cell is filled and again
// after each resize.
void GridPathfinding::UpdateNodeConnections() {
    // A side without neighbour gets no link, so a shrunk grid never links to a node it dropped.
    for (int x = 0; x < widthMax; ++x) {
        for (int y = 0; y < heightMax; ++y) {
            PathNode* node = mapNodes[x][y];
            node->north = y < heightMax - 1 ? mapNodes[x][y + 1] : nullptr;
            node->south = y > 0 ? mapNodes[x][y - 1] : nullptr;
            node->east = x < widthMax - 1 ? mapNodes[x + 1][y] : nullptr;
            node->west = x > 0 ? mapNodes[x - 1][y] : nullptr;
        }
    }
}

void GridPathfinding::ModifySize(int modifyX, int modifyY, int newPathNodeWeight) {
    if (modifyX == 0 && modifyY == 0) return;
    const int oldWidth = widthMax;
    const int oldHeight = heightMax;
    // Moved out first because Allocate overwrites mapNodes, and the loop below still needs the old
    // cells.
    std::vector<std::vector<PathNode*>> oldNodes = std::move(mapNodes);
    Allocate(oldWidth + modifyX, oldHeight + modifyY);

    // Cells present in both sizes reuse their nodes, so the new block needs room only for the
    // rest. Going from 4 x 3 to 6 x 2 keeps 4 * 2 = 8 and adds 12 - 8 = 4.
    const std::size_t kept =
        static_cast<std::size_t>(std::min(oldWidth, widthMax)) * static_cast<std::size_t>(std::min(oldHeight, heightMax));
    // Passes 0 where Initialize passes the height: the added cells are generally not a full grid
    // of columns, so their position in the block says nothing about x and y.
    NodeBlock& block = *nodeBlocks.emplace_back(
        std::make_unique<NodeBlock>(static_cast<std::size_t>(widthMax) * static_cast<std::size_t>(heightMax) - kept, 0));
    for (int x = 0; x < widthMax; ++x) {
        for (int y = 0; y < heightMax; ++y) {
            if (x < oldWidth && y < oldHeight) {
                mapNodes[x][y] = oldNodes[x][y];
            } else {
                PathNode* node = block.Add(x, y);
                node->weight = newPathNodeWeight;
                mapNodes[x][y] = node;
            }
        }
    }
    UpdateNodeConnections();
}

PathNode* GridPathfinding::GetNode(int x, int y) const { return Contains(x, y) ? mapNodes[x][y] : nullptr; }

// Indexes the grid directly, unlike GetNode, so (x, y) must lie inside it. The same holds for the
// other accessors by coordinate below.
void GridPathfinding::SetWalkable(int x, int y, bool walkable) { mapNodes[x][y]->SetWalkable(walkable); }

void GridPathfinding::SetAllWalkable(bool walkable) {
    for (auto& column : mapNodes)
        for (PathNode* node : column) node->SetWalkable(walkable);
}

void GridPathfinding::SetWeight(int x, int y, int weight) { mapNodes[x][y]->SetWeight(weight); }

void GridPathfinding::SetAllWeight(int weight) {
    for (auto& column : mapNodes)
        for (PathNode* node : column) node->SetWeight(weight);
}

void GridPathfinding::RefreshHitbox(MapPos mapPos) { mapNodes[mapPos.x][mapPos.y]->TestHitbox(); }

void GridPathfinding::RefreshAllHitboxes() {
    for (auto& column : mapNodes)
        for (PathNode* node : column) node->TestHitbox();
}

void GridPathfinding::ResetRestrictions() {
    for (auto& column : mapNodes)
        for (PathNode* node : column) node->ResetRestrictions();
}

std::uint64_t GridPathfinding::GetWalkabilityChangeCount() const {
    // Every change a search can see is an assignment to a node input; the search never makes one.
    const std::uint64_t writes = NodeInputWrites::Count();
    // However many writes happened since the last call, the count moves by one. Only equality
    // between two counts has a meaning, not their difference.
    if (writes != observedNodeWrites) {
        observedNodeWrites = writes;
        ++walkabilityChanges;
    }
    return walkabilityChanges;
}

// Only walls are unwalkable; ground with an extra cost still counts as walkable here.
bool GridPathfinding::IsWalkable(int x, int y) const { return mapNodes[x][y]->weight != WALL_WEIGHT; }
bool GridPathfinding::IsWalkable(MapPos mapPos) const { return IsWalkable(mapPos.x, mapPos.y); }
bool GridPathfinding::IsWall(int x, int y) const { return mapNodes[x][y]->weight == WALL_WEIGHT; }
bool GridPathfinding::HasWeight(int x, int y) const { return mapNodes[x][y]->weight > 0; }

void GridPathfinding::ConvertVectorPosition(Engine::Vector3 position, int& x, int& y) const {
    // Truncation toward zero: a point just left of the origin still maps to column 0.
    x = static_cast<int>(ClampCoordinate((position.x - worldOrigin.x) / nodeSize));
    // At node size 2, a point 3 units above the origin gives 1.5 and so row 1, while one 3 units
    // below gives row -1.
    y = static_cast<int>(ClampCoordinate((position.y - worldOrigin.y) / nodeSize));
}

void GridPathfinding::ConvertVectorPositionValidate(Engine::Vector3 position, int& x, int& y) const {
    ConvertVectorPosition(position, x, y);
    // The inner max keeps the upper bound from dropping below 0 on an empty side, as std::clamp
    // needs ordered bounds. The result is then 0, which is not a node of the grid.
    x = std::clamp(x, 0, std::max(widthMax - 1, 0));
    y = std::clamp(y, 0, std::max(heightMax - 1, 0));
}

// Unlike the truncating conversion, 1.5 nodes becomes 2 here. The result is not clamped and may
// lie outside the grid.
void GridPathfinding::ConvertVectorPositionRounded(Engine::Vector3 position, int& x, int& y) const {
    x = Engine::MathUtil::RoundToInt(ClampCoordinate((position.x - worldOrigin.x) / nodeSize));
    y = Engine::MathUtil::RoundToInt(ClampCoordinate((position.y - worldOrigin.y) / nodeSize));
}

MapPos GridPathfinding::GetClosestValidPos(int mapX, int mapY) const {
    if (widthMax == 0 || heightMax == 0) return MapPos(0, 0);
    int x = std::clamp(mapX, 0, widthMax - 1);
    int y = std::clamp(mapY, 0, heightMax - 1);
    if (!IsWall(x, y)) return MapPos(x, y);
    // Searches square rings outward from the clamped node, so distance is the larger of the two
    // axis offsets: a free diagonal neighbour at radius 1 wins over a straight one at radius 2.
    // After radius 99 the answer is (0, 0), whatever its weight.
    for (int radius = 1; radius < 100; ++radius)
        if (std::optional<MapPos> found = GetValidPosRadius(x, y, radius)) return *found;
    return MapPos(0, 0);
}

// Tests only the ring at exactly `radius`, and the visiting order settles ties. Around (5, 5) at
// radius 1 it tries (4, 6), (4, 4), (5, 6), (5, 4), (6, 6), (6, 4), then (4, 5) and (6, 5).
std::optional<MapPos> GridPathfinding::GetValidPosRadius(int mapX, int mapY, int radius) const {
    const int left = mapX - radius;
    const int right = mapX + radius;
    const int bottom = mapY - radius;
    const int top = mapY + radius;
    // Contains has to come first, because IsWall indexes the grid directly and rings often reach
    // past its edge.
    auto usable = [this](int x, int y) { return Contains(x, y) && !IsWall(x, y); };
    // Top and bottom rows column by column, then the side columns row by row.
    for (int i = left; i <= right; ++i) {
        if (usable(i, top)) return MapPos(i, top);
        if (usable(i, bottom)) return MapPos(i, bottom);
    }
    // Starts one above the bottom and stops one below the top, as the rows have already covered
    // the corners.
    for (int j = bottom + 1; j < top; ++j) {
        if (usable(left, j)) return MapPos(left, j);
        if (usable(right, j)) return MapPos(right, j);
    }
    return std::nullopt;
}

Engine::Vector3 GridPathfinding::GetClosestValidPosition(Engine::Vector3 position) const {
    int x;
    int y;
    ConvertVectorPositionValidate(position, x, y);
    MapPos valid = GetClosestValidPos(x, y);
    // Gives the node's own point, so even a position on usable ground is snapped to the grid.
    return NodeWorldPoint(worldOrigin, nodeSize, valid.x, valid.y);
}

}  // namespace GridPathfindingSystem
