#pragma once
// A grid position (node indices) with an optional sub-node offset that movers carry along; the grid
// and the search use only x and y.

#include <optional>
#include <string>
#include <vector>

namespace GridPathfindingSystem {

class MapPos {
public:
    int x;
    int y;
    float offsetX;
    float offsetY;
    // When false, the multi-target search repeats the last node of the route once.
    bool straightToOffset;

    MapPos(int _x, int _y, float _offsetX = 0.0f, float _offsetY = 0.0f, bool _straightToOffset = true);
    // The text form written by Save(); malformed text logs an error and gives (0, 0).
    explicit MapPos(const std::string& save);

    // Same node (offsets ignored).
    bool Equals(const MapPos& p2) const;
    // Same node, offsets and flag.
    bool EqualsDeep(const MapPos& p2) const;

    std::string ToString() const;
    std::string ToStringThorough() const;

    void ResetOffset();
    MapPos ClearOffset() const;
    MapPos Clone() const;
    MapPos AddPosCopy(int addX, int addY) const;

    // Manhattan distance in nodes.
    static int Distance(const MapPos& p1, const MapPos& p2);
    static bool ListContains(const std::vector<MapPos>& list, const MapPos& mapPos);

    // "x#MAPPOS#y#MAPPOS#offsetX#MAPPOS#offsetY#MAPPOS#True"; floats in their shortest exact form.
    std::string Save() const;
    static MapPos Load(const std::string& save);
    // None when the text is not five well-formed fields.
    static std::optional<MapPos> TryLoad(const std::string& save);

    // Compared by content, like EqualsDeep.
    bool operator==(const MapPos& other) const { return EqualsDeep(other); }
};

}  // namespace GridPathfindingSystem
