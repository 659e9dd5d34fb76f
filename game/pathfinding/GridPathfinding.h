#pragma once
// The walkability grid laid over a level and the A* search over it.
//
// Grid: node (x, y) stands at worldOrigin + (x, y) * nodeSize; north is +y. A node's weight is 0 for
// free ground, WALL_WEIGHT for a wall, and any other value is an extra cost paid when leaving it.
//
// Search: four-connected A* with step cost movementCost (10) plus the weight of the node left, a
// Manhattan heuristic counted in nodes, neighbours visited north, east, south, west, the open node of
// smallest fValue expanded next (the one opened last among equal ones), the target accepted as soon
// as it turns up as a neighbour, and at most MAX_EXPANSIONS expansions. Routes can be straightened
// by dropping nodes where a straight line is clear (ApplyShortcuts).
//
// One search runs at a time. A search leaves parent links and costs in the nodes it reached; the
// bookkeeping fields of nodes it did not reach keep older values (a search does not visit the whole
// grid to reset it).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "game/pathfinding/BinaryTree.h"
#include "game/pathfinding/BlockSearch.h"
#include "game/pathfinding/MapPos.h"
#include "game/pathfinding/NodeBlock.h"
#include "game/pathfinding/PathNode.h"
#include "game/pathfinding/PathRoute.h"

namespace Engine {
class ObjectTemplate;
}

namespace GridPathfindingSystem {

class GridPathfinding {
public:
    static constexpr int WALL_WEIGHT = PathNode::WALL_WEIGHT;
    static constexpr int MAX_EXPANSIONS = 60000;

    // The grid built last with the corner constructor, in the current scene: a scene change forgets
    // it (none until the next scene builds one).
    static GridPathfinding* instance;
    // A grid owned by the current scene (destroyed when the scene is replaced or torn down), built
    // with the corner constructor and so also `instance`.
    static GridPathfinding& CreateForScene(Engine::Vector3 worldLowerLeft, Engine::Vector3 worldUpperRight, float nodeSize);

    using OnPathCallback = std::function<void(const std::vector<PathNode*>& path, const MapPos& finalPos)>;

    // Columns and rows: nearest integer (halves to even) of the span divided by nodeSize; the upper
    // right corner lies one step beyond the last node. Becomes `instance`.
    GridPathfinding(Engine::Vector3 worldLowerLeft, Engine::Vector3 worldUpperRight, float nodeSize);
    GridPathfinding(int mapWidth, int mapHeight, float nodeSize, Engine::Vector3 worldOrigin);
    ~GridPathfinding();
    GridPathfinding(const GridPathfinding&) = delete;
    GridPathfinding& operator=(const GridPathfinding&) = delete;

    // Fresh nodes in every cell of the current size (the arguments are not consulted).
    void Initialize(int mapWidth, int mapHeight);
    // Grows or shrinks the grid; kept cells keep their node objects, new ones get `newPathNodeWeight`.
    void ModifySize(int modifyX, int modifyY, int newPathNodeWeight);

    Engine::Vector3 GetWorldOffset() const { return worldOrigin; }
    float GetNodeSize() const { return nodeSize; }
    int GetMapWidth() const { return widthMax; }
    int GetMapHeight() const { return heightMax; }
    // The node at (x, y); none outside the grid.
    PathNode* GetNode(int x, int y) const;

    // Makes every node whose world point lies inside a collider on the masked layers a wall.
    void RaycastWalkable(int unWalkableLayerMask);
    void SetWalkable(int x, int y, bool walkable);
    void SetAllWalkable(bool walkable);
    void SetWeight(int x, int y, int weight);
    void SetAllWeight(int weight);
    void RefreshHitbox(MapPos mapPos);
    void RefreshAllHitboxes();
    void ResetRestrictions();
    bool IsWalkable(int x, int y) const;
    bool IsWalkable(MapPos mapPos) const;
    bool IsWall(int x, int y) const;
    bool HasWeight(int x, int y) const;

    // World point of the nearest usable node to `position` (truncated to a node, clamped into the grid).
    Engine::Vector3 GetClosestValidPosition(Engine::Vector3 position) const;

    // Debug drawing; every form visits x outer, y inner.
    // One instance of a template at every node's world point, chosen by PathNode::IsWalkable().
    void PrintMap(const Engine::ObjectTemplate& walkable, const Engine::ObjectTemplate& unwalkable) const;
    void PrintMap(const std::function<void(int x, int y)>& print) const;
    void PrintMap(const std::function<void(int x, int y, Engine::Vector3 worldPoint)>& print) const;
    void PrintMap(const std::function<void(int x, int y)>& printWalkable,
                  const std::function<void(int x, int y)>& printUnwalkable) const;
    // Squares of size (2, 2, 0): green on walkable nodes, red on the others.
    void PrintMap(const std::function<void(Engine::Vector3 position, Engine::Vector3 size, Engine::Color colour)>&
                      createSprite) const;

    // World points are rounded to the nearest node (halves to even) and moved to the nearest usable one.
    PathRoute GetPathRouteWithShortcuts(Engine::Vector3 start, Engine::Vector3 end);
    // The world points of GetPathRouteWithShortcuts's route, written into `routePoints` (emptied
    // first; empty when no route was found). A caller that keeps its buffer searches without
    // allocating once the buffer and the grid's own scratch have grown to the routes it asks for.
    void GetPathRouteWithShortcuts(Engine::Vector3 start, Engine::Vector3 end, std::vector<Engine::Vector3>& routePoints);
    PathRoute GetPathRoute(Engine::Vector3 start, Engine::Vector3 end);
    std::vector<PathNode*> GetPath(Engine::Vector3 start, Engine::Vector3 end);

    // Start to target inclusive; only the start when both are the same node; empty when no path was
    // found (or an index lies outside the grid).
    std::vector<PathNode*> findPath(int startX, int startY, int endX, int endY);
    // None when a position lies outside the grid or on a wall (the start is first moved to its nearest
    // usable node).
    std::optional<std::vector<PathNode*>> GetFindPath(MapPos startPos, MapPos finalPos);
    // The result of GetFindPath with the fewest nodes, the earliest on ties. An empty result (the
    // target cannot be reached) loses to every real path; it is returned only when no target is reachable.
    std::optional<std::vector<PathNode*>> GetFindPathClosest(MapPos startPos, const std::vector<MapPos>& allFinalPos);
    bool FindPath(int startX, int startY, MapPos finalPos, const OnPathCallback& callback);
    // Calls `callback` with the shortest of the routes to the targets (earliest on ties); false when
    // no target can be reached.
    bool FindPath(int startX, int startY, const std::vector<MapPos>& finalPositions, const OnPathCallback& callback);
    // Drops nodes between an anchor and a later node when the straight line between them keeps to
    // nodes of the anchor's weight; the first leg and the last node are kept.
    void ApplyShortcuts(std::vector<PathNode*>& pathNodeList) const;

    // Moves on whenever something a search reads may have changed since it was last asked: a node's
    // weight (walls included), links or move flags. Equal counts mean a repeated search gives the
    // same route. Node fields are watched through their write count (see NodeInput.h), which every
    // grid shares: a change in another grid moves this count too (a spare search, never a stale one).
    std::uint64_t GetWalkabilityChangeCount() const;

    // Expansions made by the last search (diagnostics).
    int GetLastExpansionCount() const { return lastExpansionCount; }

private:
    friend class GridPathfindingProbe;

    enum class SearchResult { Found, NotFound, Refused };

    void Allocate(int width, int height);
    void UpdateNodeConnections();
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < widthMax && y < heightMax; }

    void ConvertVectorPosition(Engine::Vector3 position, int& x, int& y) const;
    void ConvertVectorPositionValidate(Engine::Vector3 position, int& x, int& y) const;
    void ConvertVectorPositionRounded(Engine::Vector3 position, int& x, int& y) const;
    MapPos GetClosestValidPos(int mapX, int mapY) const;
    std::optional<MapPos> GetValidPosRadius(int mapX, int mapY, int radius) const;

    std::uint32_t NextStamp();
    SearchResult RunBlockSearch(PathNode* start, PathNode* target);
    // The general search over the node links with BinaryTree, for grids the block search gives up on.
    void BeginSearch(PathNode* start, PathNode* target);
    SearchResult RunSearch(PathNode* start, PathNode* target);
    PathNode* FindTarget(PathNode* current, PathNode* target);
    void DetermineNodeValues(PathNode* current, PathNode* testing, PathNode* target);
    void ResetNode(PathNode* node, NodeSlot slot);
    // The route from the start to `target`, following `parentOf(node)` back from the target.
    // GetPath into `path` (emptied first).
    void GetPathInto(Engine::Vector3 start, Engine::Vector3 end, std::vector<PathNode*>& path);
    // findPath into `path` (emptied first).
    void FindPathInto(int startX, int startY, int endX, int endY, std::vector<PathNode*>& path);
    // The route from the start to `target` into `path`, following `parentOf(node)` back from the target.
    template <typename ParentOf>
    static void CollectPath(PathNode* target, ParentOf parentOf, std::vector<PathNode*>& path);
    bool IsValidShortcut(int startX, int startY, int endX, int endY) const;

    BinaryTree binaryTree;
    int openListCount = 0;
    std::vector<std::vector<PathNode*>> mapNodes;
    int widthMax = 0;
    int heightMax = 0;
    float nodeSize = 0.0f;
    Engine::Vector3 worldOrigin;
    bool foundTarget = false;
    int movementCost = 10;

    // Node objects live here; a resize adds a block and keeps the old ones, so node pointers handed
    // out earlier stay valid for the grid's lifetime.
    std::vector<std::unique_ptr<NodeBlock>> nodeBlocks;
    BlockSearch blockSearch;
    int bucketCount = OpenBuckets::MIN_BUCKETS;
    std::uint32_t searchStamp = 0;
    int targetX = 0;
    int targetY = 0;
    int lastExpansionCount = 0;
    std::vector<PathNode*> pathScratch;
    mutable std::uint64_t walkabilityChanges = 0;
    mutable std::uint64_t observedNodeWrites = 0;
};

}  // namespace GridPathfindingSystem
