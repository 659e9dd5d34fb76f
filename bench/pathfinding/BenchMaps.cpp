/*
 * Builds the benchmark's grids and their start/goal pairs, from a map file or generated in code.
 * LoadGridMap turns text rows into passable bytes, then takes its pairs from the scenario file or
 * draws them itself. MakeSynthetic fills the grid first and then passes the same generator on to
 * RandomPairs, so one key fixes both the cells and the pairs. All draws are a std::mt19937 output
 * reduced by modulo, with no standard distribution involved, so a key gives the same result with
 * any standard library. Changing the number or order of draws changes every later one.
 */
#include "bench/pathfinding/BenchMaps.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>

namespace PathBench {
namespace {

// Drops the folders and everything from the first dot on, so "maps/arena2.map" becomes "arena2"
// and "a.b.map" becomes "a".
std::string Stem(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    std::size_t dot = file.find('.');
    return dot == std::string::npos ? file : file.substr(0, dot);
}

std::vector<Query> ReadScenario(const std::string& path, const BenchMap& map) {
    std::vector<Query> queries;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        int bucket, width, height;
        std::string mapName;
        Query q;
        // Lines that do not parse are skipped, which also passes over a "version 1" header because
        // "version" is no integer. The map name and size are read only to reach the coordinates,
        // and anything after the goal is left unread.
        if (!(fields >> bucket >> mapName >> width >> height >> q.startX >> q.startY >> q.goalX >> q.goalY)) continue;
        if (map.Passable(q.startX, q.startY) && map.Passable(q.goalX, q.goalY)) queries.push_back(q);
    }
    return queries;
}

// Does no range check: x and y must lie inside the map, and passable must already have its full
// size.
void SetCell(BenchMap& map, int x, int y, bool passable) {
    map.passable[static_cast<std::size_t>(x) * map.height + y] = passable ? 1 : 0;
}

void CarveMaze(BenchMap& map, std::mt19937& random) {
    // Depth-first maze over the odd cells; walls fill the rest.
    std::fill(map.passable.begin(), map.passable.end(), 0);
    // Maze cell (cx, cy) sits at grid cell (2cx + 1, 2cy + 1). A width of 101 gives 50 cells at
    // columns 1 to 99, with columns 0 and 100 left as border. Both sides must be at least 3, so
    // that the first cell exists.
    const int cellsX = (map.width - 1) / 2;
    const int cellsY = (map.height - 1) / 2;
    std::vector<std::uint8_t> seen(static_cast<std::size_t>(cellsX) * cellsY, 0);
    std::vector<std::pair<int, int>> stack = {{0, 0}};
    seen[0] = 1;
    SetCell(map, 1, 1, true);
    const int dx[] = {1, -1, 0, 0};
    const int dy[] = {0, 0, 1, -1};
    while (!stack.empty()) {
        // The pair is copied, not referenced, because emplace_back below may move the stack's
        // storage.
        auto [cx, cy] = stack.back();
        int options[4];
        int count = 0;
        for (int d = 0; d < 4; ++d) {
            int nx = cx + dx[d], ny = cy + dy[d];
            if (nx >= 0 && ny >= 0 && nx < cellsX && ny < cellsY && !seen[static_cast<std::size_t>(nx) * cellsY + ny])
                options[count++] = d;
        }
        // A dead end steps back to the previous cell. This also keeps the modulo below from
        // dividing by zero.
        if (count == 0) {
            stack.pop_back();
            continue;
        }
        int d = options[random() % static_cast<unsigned>(count)];
        int nx = cx + dx[d], ny = cy + dy[d];
        seen[static_cast<std::size_t>(nx) * cellsY + ny] = 1;
        // Opens the wall cell between the two: from cx = 2 at column 5, a step to the right opens
        // column 6 and then column 7. Each cell is entered once, so exactly one route joins any
        // two of them.
        SetCell(map, 2 * cx + 1 + dx[d], 2 * cy + 1 + dy[d], true);
        SetCell(map, 2 * nx + 1, 2 * ny + 1, true);
        stack.emplace_back(nx, ny);
    }
}

void BuildRooms(BenchMap& map, std::mt19937& random) {
    // Rooms of 20 x 20 cells behind one-cell walls; every wall between two rooms has a door 3 wide.
    constexpr int ROOM = 21;
    for (int x = 0; x < map.width; ++x)
        for (int y = 0; y < map.height; ++y) SetCell(map, x, y, x % ROOM != 0 && y % ROOM != 0);
    for (int wall = ROOM; wall < map.width; wall += ROOM) {
        for (int y0 = 0; y0 + 1 < map.height; y0 += ROOM) {
            // The door start leaves room for three cells inside the room. A full room gives 21 - 4
            // = 17 starts, y0 + 1 to y0 + 17, so the door ends at y0 + 19 at the latest, before
            // the next wall at y0 + 21. A cut-off strip with four or fewer rows left gets no door.
            int span = std::min(ROOM, map.height - y0) - 4;
            if (span <= 0) continue;
            int door = y0 + 1 + static_cast<int>(random() % static_cast<unsigned>(span));
            for (int i = 0; i < 3; ++i) SetCell(map, wall, door + i, true);
        }
    }
    // The same for the horizontal walls. Both loops start at ROOM, so the border at 0 stays
    // closed.
    for (int wall = ROOM; wall < map.height; wall += ROOM) {
        for (int x0 = 0; x0 + 1 < map.width; x0 += ROOM) {
            int span = std::min(ROOM, map.width - x0) - 4;
            if (span <= 0) continue;
            int door = x0 + 1 + static_cast<int>(random() % static_cast<unsigned>(span));
            for (int i = 0; i < 3; ++i) SetCell(map, door + i, wall, true);
        }
    }
}

}  // namespace

std::vector<Query> RandomPairs(const BenchMap& map, int count, int maxDistance, std::mt19937& random) {
    std::vector<std::pair<int, int>> cells;
    for (int x = 0; x < map.width; ++x)
        for (int y = 0; y < map.height; ++y)
            if (map.Passable(x, y)) cells.emplace_back(x, y);
    std::vector<Query> queries;
    if (cells.size() < 2) return queries;
    // Rejected draws use up attempts too, so a map with few usable pairs ends the loop with fewer
    // than count queries. Nothing here checks that a route joins the two cells, and a pair may
    // occur twice.
    for (int attempt = 0; static_cast<int>(queries.size()) < count && attempt < count * 1000; ++attempt) {
        auto [sx, sy] = cells[random() % cells.size()];
        std::pair<int, int> goal;
        if (maxDistance > 0) {
            // Draws each offset from -maxDistance to +maxDistance: with 150, a remainder of 0 to
            // 300 less 150. The Manhattan test then rejects the corners of that square, about half
            // of it, and Passable also rejects goals outside the map.
            goal = {sx + static_cast<int>(random() % (2u * maxDistance + 1)) - maxDistance,
                    sy + static_cast<int>(random() % (2u * maxDistance + 1)) - maxDistance};
            if (std::abs(goal.first - sx) + std::abs(goal.second - sy) > maxDistance) continue;
            if (!map.Passable(goal.first, goal.second)) continue;
        } else {
            goal = cells[random() % cells.size()];
        }
        if (goal == std::make_pair(sx, sy)) continue;
        queries.push_back({sx, sy, goal.first, goal.second});
    }
    return queries;
}

BenchMap LoadGridMap(const std::string& path, int randomPairs, std::uint32_t randomKey) {
    BenchMap map;
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "bench_pathfinding: cannot read %s\n", path.c_str());
        return map;
    }
    std::string word;
    int width = -1, height = -1;
    // Header entries may come in any order before "map". The value after "type" is read away so
    // that it is not taken for a keyword. A file that ends first, or a size that is no number,
    // leaves the stream failed for the check below.
    while (in >> word && word != "map") {
        if (word == "height") in >> height;
        else if (word == "width") in >> width;
        else if (word == "type") in >> word;
    }
    if (!in || width <= 0 || height <= 0) {
        std::fprintf(stderr, "bench_pathfinding: %s is not a grid map\n", path.c_str());
        return map;
    }
    map.width = width;
    map.height = height;
    // Starts fully blocked, so short or missing rows leave blocked cells.
    map.passable.assign(static_cast<std::size_t>(width) * height, 0);
    std::string row;
    // Consumes the rest of the "map" line; without it the first row would be read as empty.
    std::getline(in, row);
    for (int y = 0; y < height && std::getline(in, row); ++y)
        for (int x = 0; x < width && x < static_cast<int>(row.size()); ++x)
            SetCell(map, x, y, row[static_cast<std::size_t>(x)] == '.' || row[static_cast<std::size_t>(x)] == 'G');
    // The name is set only after the checks, because callers take an empty name as failure.
    map.name = Stem(path);
    // The scenario's existence decides, not its content: one without a usable line leaves the map
    // with no queries.
    if (std::ifstream(path + ".scen").good()) {
        map.queries = ReadScenario(path + ".scen", map);
    } else {
        std::mt19937 random(randomKey);
        map.queries = RandomPairs(map, randomPairs, 0, random);
    }
    return map;
}

const char* SyntheticName(SyntheticKind kind) {
    switch (kind) {
        case SyntheticKind::Open: return "open";
        case SyntheticKind::Walls: return "walls";
        case SyntheticKind::Maze: return "maze";
        case SyntheticKind::Rooms: return "rooms";
    }
    return "?";
}

BenchMap MakeSynthetic(SyntheticKind kind, int side, int pairs, int maxDistance, std::uint32_t randomKey) {
    BenchMap map;
    map.name = std::string(SyntheticName(kind)) + std::to_string(side);
    map.width = side;
    map.height = side;
    map.passable.assign(static_cast<std::size_t>(side) * side, 1);
    std::mt19937 random(randomKey);
    if (kind == SyntheticKind::Walls) {
        // Blocks a cell when the draw is a multiple of 4, about a quarter of the grid.
        for (auto& cell : map.passable) cell = random() % 4 != 0;
    } else if (kind == SyntheticKind::Maze) {
        CarveMaze(map, random);
    } else if (kind == SyntheticKind::Rooms) {
        BuildRooms(map, random);
    }
    map.queries = RandomPairs(map, pairs, maxDistance, random);
    return map;
}

}  // namespace PathBench
