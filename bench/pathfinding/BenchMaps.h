#pragma once
// The grids the pathfinding benchmark measures: maps in the grid benchmark format (with their
// scenario files) and synthetic ones, each with its start/goal pairs.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace PathBench {

struct Query {
    int startX, startY, goalX, goalY;
};

// Cell (x, y) at passable[x * height + y]; x is the column, y the row of the map file.
struct BenchMap {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> passable;
    std::vector<Query> queries;

    bool Passable(int x, int y) const {
        return x >= 0 && y >= 0 && x < width && y < height && passable[static_cast<std::size_t>(x) * height + y] != 0;
    }
};

// Reads "type/height/width/map" and the rows; '.' and 'G' are passable. Pairs come from `path`.scen
// when it exists (both ends passable), else `randomPairs` random ones. Empty name on failure (logged).
BenchMap LoadGridMap(const std::string& path, int randomPairs, std::uint32_t randomKey);

enum class SyntheticKind { Open, Walls, Maze, Rooms };
const char* SyntheticName(SyntheticKind kind);
// side x side grid; pairs of passable cells, at most `maxDistance` apart (Manhattan) when > 0.
BenchMap MakeSynthetic(SyntheticKind kind, int side, int pairs, int maxDistance, std::uint32_t randomKey);

// Random pairs of passable cells.
std::vector<Query> RandomPairs(const BenchMap& map, int count, int maxDistance, std::mt19937& random);

}  // namespace PathBench
