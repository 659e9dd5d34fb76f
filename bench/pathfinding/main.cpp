// bench_pathfinding: the game's grid search against Boost Graph's astar_search, the npm package
// l1-path-finder and the plain step-by-step form of the same search, on the same queries.
//
//   bench_pathfinding [MAP_FOLDER] [EXTRA.map ...]
// MAP_FOLDER defaults to $ROLLFIRE_SOURCE/../shared/data/grid-maps (arena2.map, AR0011SR.map and
// their .scen files); every further .map file (with its .scen beside it, else random pairs) is
// measured the same way. BENCH_FILTER keeps only the figures whose name contains it.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "bench/pathfinding/BenchMaps.h"
#include "bench/pathfinding/BoostPeer.h"
#include "bench/pathfinding/L1PathFinderPeer.h"
#include "bench/support/Figures.h"
#include "engine/core/Log.h"
#include "game/pathfinding/GridPathfinding.h"
#include "tests/support/AllocationCounter.h"
#include "tests/unit/pathfinding/literal/LiteralPathfinding.h"

namespace PathBench {
namespace {

using GridPathfindingSystem::GridPathfinding;
using GridPathfindingSystem::PathNode;
using Clock = std::chrono::steady_clock;

// Shared by our timings, the Boost ones and the l1-path-finder run, so each of them reports the
// fastest of equally many runs.
constexpr int PASSES = 3;

// One map to measure, with upper limits on the queries for the main timings and for the slow
// literal search.
struct Plan {
    BenchMap map;
    int maxQueries;
    int literalQueries;
};

std::string Filter() {
    const char* value = std::getenv("BENCH_FILTER");
    return value == nullptr ? "" : value;
}

// Matches any part of the figure's name, so "astar_open100" also selects
// "astar_open1000_us_per_query". The environment is read once, on the first call.
bool Wanted(const std::string& figure) {
    static const std::string filter = Filter();
    return filter.empty() || figure.find(filter) != std::string::npos;
}

// A path that does not exist is no folder either, so Main treats it as a map file and LoadGridMap
// reports it.
bool IsFolder(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

double Microseconds(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// Fastest of PASSES runs per query, then the median over the queries.
double MedianOfFastest(std::size_t count, const std::function<void(std::size_t)>& run, double* totalUs = nullptr) {
    std::vector<double> fastest(count, 1e300);
    // The repeats of a query are spread over whole passes through the list instead of running back
    // to back, so a short disturbance is less likely to hit all of them.
    for (int pass = 0; pass < PASSES; ++pass) {
        for (std::size_t i = 0; i < count; ++i) {
            const auto begin = Clock::now();
            run(i);
            const double us = Microseconds(Clock::now() - begin);
            if (us < fastest[i]) fastest[i] = us;
        }
    }
    // Sums each query's fastest run, not the time of all the passes.
    if (totalUs != nullptr) {
        *totalUs = 0;
        for (double us : fastest) *totalUs += us;
    }
    return Bench::Median(fastest);
}

std::unique_ptr<GridPathfinding> BuildGrid(const BenchMap& map) {
    auto grid = std::make_unique<GridPathfinding>(map.width, map.height, 1.0f, Engine::Vector3());
    // Only blocked cells are written, which relies on a new grid being walkable throughout.
    for (int x = 0; x < map.width; ++x)
        for (int y = 0; y < map.height; ++y)
            if (!map.Passable(x, y)) grid->SetWalkable(x, y, false);
    return grid;
}

// Spread over the list (scenario files are sorted by difficulty), keeping those the game's search
// answers within its expansion cap.
std::vector<Query> SolvableQueries(GridPathfinding& grid, const std::vector<Query>& all, int wanted, int& dropped) {
    std::vector<Query> kept;
    dropped = 0;
    // Takes up to twice as many candidates as wanted, to make up for dropped ones. With 1000
    // queries and 200 wanted there are 400 candidates, and k = 3 picks index 3 * 1000 / 400 = 7.
    // An empty list gives no candidates, so the loop never divides by zero.
    const std::size_t candidates = std::min<std::size_t>(all.size(), static_cast<std::size_t>(wanted) * 2);
    for (std::size_t k = 0; k < candidates && static_cast<int>(kept.size()) < wanted; ++k) {
        const Query& q = all[k * all.size() / candidates];
        if (grid.findPath(q.startX, q.startY, q.goalX, q.goalY).empty()) ++dropped;
        else kept.push_back(q);
    }
    return kept;
}

// Results for one map. A time or ratio of 0 means it was not measured, and record in Measure
// leaves such values out.
struct Row {
    std::string name;
    std::size_t queries = 0;
    double ours = 0, route = 0, shortcuts = 0, expandedPerS = 0;
    double boost = 0, boostUnit = 0, l1pf = 0, l1pfPrep = 0, literal = 0, literalRatio = 0;
    std::size_t literalQueries = 0;
    int mismatches = 0;
};

// Measures one map: picks the queries, stores our paths as the reference, then times each search
// whose figures the filter wants and compares the peers' results with that reference. Figures are
// recorded only at the end, once every value a ratio needs is known.
Row Measure(const Plan& plan, const std::string& l1Folder) {
    const BenchMap& map = plan.map;
    const std::string m = "astar_" + map.name;
    Row row;
    row.name = map.name;
    auto grid = BuildGrid(map);
    int dropped = 0;
    const std::vector<Query> queries = SolvableQueries(*grid, map.queries, plan.maxQueries, dropped);
    row.queries = queries.size();
    std::printf("== %s: %dx%d, %zu queries (%d more dropped: unreachable or over the expansion cap)\n",
                map.name.c_str(), map.width, map.height, queries.size(), dropped);
    // Leaves row.queries at 0, which makes PrintTable skip the row, and keeps the medians below
    // from working on empty lists.
    if (queries.empty()) return row;

    // Ours: the search, the route without and with shortcuts.
    std::vector<std::size_t> lengths(queries.size());
    std::vector<std::vector<PathNode*>> paths(queries.size());
    long long expansions = 0;
    // An untimed pass that collects the reference paths and counts the expansions once per query.
    // The stored pointers are compared later, so grid must live as long as paths.
    for (std::size_t i = 0; i < queries.size(); ++i) {
        const Query& q = queries[i];
        paths[i] = grid->findPath(q.startX, q.startY, q.goalX, q.goalY);
        lengths[i] = paths[i].size();
        expansions += grid->GetLastExpansionCount();
    }
    // Adds up result sizes so that the timed calls have a visible use and cannot be optimized
    // away.
    std::size_t sink = 0;
    double totalUs = 0;
    // Runs whatever the filter says, because the ratios and the expansion rate need it.
    row.ours = MedianOfFastest(queries.size(), [&](std::size_t i) {
        const Query& q = queries[i];
        sink += grid->findPath(q.startX, q.startY, q.goalX, q.goalY).size();
    }, &totalUs);
    // Both sides count one run per query: 50,000 expansions in a total of 10,000 us give 5,000,000
    // per second.
    row.expandedPerS = static_cast<double>(expansions) / (totalUs * 1e-6);
    // Cell coordinates are used unchanged as world positions, which goes with the 1.0f and default
    // Vector3 that BuildGrid passes.
    auto world = [](int x, int y) { return Engine::Vector3(static_cast<float>(x), static_cast<float>(y), 0.0f); };
    if (Wanted(m + "_route_us_per_query"))
        row.route = MedianOfFastest(queries.size(), [&](std::size_t i) {
            const Query& q = queries[i];
            sink += grid->GetPathRoute(world(q.startX, q.startY), world(q.goalX, q.goalY)).pathVectorList.size();
        });
    if (Wanted(m + "_shortcuts_us_per_query"))
        row.shortcuts = MedianOfFastest(queries.size(), [&](std::size_t i) {
            const Query& q = queries[i];
            sink += grid->GetPathRouteWithShortcuts(world(q.startX, q.startY), world(q.goalX, q.goalY)).pathVectorList.size();
        });

    // Counts every difference but prints only while the row's count is below five, a limit all
    // peers share. The Boost checks run inside the timed passes, so one differing query counts
    // once per pass.
    auto check = [&](const char* peer, std::size_t i, long cost, long expected) {
        if (cost == expected) return;
        if (row.mismatches++ < 5)
            std::printf("   MISMATCH %s query %zu: cost %ld, ours %ld\n", peer, i, cost, expected);
    };

    if (Wanted(m + "_boost_us_per_query") || Wanted(m + "_boost_ratio")) {
        // Built outside the timed function, so the graph's construction is not part of the figure.
        // The expected cost counts steps, not nodes: a path of 7 nodes has 6 steps and costs 60.
        BoostPeer boost(map, 10);
        row.boost = MedianOfFastest(queries.size(), [&](std::size_t i) {
            check("boost", i, boost.Search(queries[i]), 10 * static_cast<long>(lengths[i] - 1));
        });
    }
    if (Wanted(m + "_boost_unit_us_per_query")) {
        // The same search with a step cost of 1, where the heuristic is on the same scale as the
        // path cost and guides the search more tightly.
        BoostPeer boost(map, 1);
        row.boostUnit = MedianOfFastest(queries.size(), [&](std::size_t i) {
            check("boost unit", i, boost.Search(queries[i]), static_cast<long>(lengths[i] - 1));
        });
    }
    if (!l1Folder.empty() && (Wanted(m + "_l1pf_us_per_query") || Wanted(m + "_l1pf_ratio"))) {
        // A failed run leaves the l1 fields at 0, so no figure is recorded and the other
        // measurements go on.
        if (auto l1 = RunL1PathFinder(l1Folder, map, queries, PASSES)) {
            for (std::size_t i = 0; i < queries.size(); ++i)
                check("l1-path-finder", i, l1->distances[i], static_cast<long>(lengths[i] - 1));
            row.l1pf = Bench::Median(l1->microseconds);
            row.l1pfPrep = l1->preprocessMs;
        }
    }
    if (Wanted(m + "_literal_us_per_query") || Wanted(m + "_literal_ratio")) {
        // Slow on big grids, so it runs a spread subset; its ratio compares ours on the same queries.
        PathfindingLiteral::LiteralSearch literal(*grid);
        const std::size_t count = std::min<std::size_t>(queries.size(), static_cast<std::size_t>(plan.literalQueries));
        std::vector<double> times;
        std::vector<double> oursSubset;
        for (std::size_t k = 0; k < count; ++k) {
            // Spreads the subset over the list: with 200 queries and a count of 100, k = 3 picks
            // query 6.
            const std::size_t i = k * queries.size() / count;
            const Query& q = queries[i];
            const auto begin = Clock::now();
            // Timed once per query, while our search below gets the best of PASSES runs.
            std::vector<PathNode*> plain = literal.findPath(q.startX, q.startY, q.goalX, q.goalY);
            times.push_back(Microseconds(Clock::now() - begin));
            // Compares the node pointers one by one, so a different route of equal cost is a
            // mismatch too.
            if (plain != paths[i] && row.mismatches++ < 5) std::printf("   MISMATCH literal route, query %zu\n", i);
            double best = 1e300;
            for (int pass = 0; pass < PASSES; ++pass) {
                const auto start = Clock::now();
                sink += grid->findPath(q.startX, q.startY, q.goalX, q.goalY).size();
                best = std::min(best, Microseconds(Clock::now() - start));
            }
            oursSubset.push_back(best);
        }
        row.literal = Bench::Median(times);
        row.literalQueries = count;
        row.literalRatio = row.literal / Bench::Median(oursSubset);
    }
    if (sink == 0) std::printf("   (no nodes)\n");

    auto record = [&](const std::string& name, double value, const char* unit) {
        // Skips what was not measured, so a filtered or failed peer does not leave a figure of 0.
        if (value > 0 && Wanted(name)) Bench::RecordFigure(name, value, unit);
    };
    record(m + "_us_per_query", row.ours, "us");
    record(m + "_route_us_per_query", row.route, "us");
    record(m + "_shortcuts_us_per_query", row.shortcuts, "us");
    record(m + "_expanded_per_s", row.expandedPerS, "nodes/s");
    record(m + "_boost_us_per_query", row.boost, "us");
    record(m + "_boost_unit_us_per_query", row.boostUnit, "us");
    record(m + "_l1pf_us_per_query", row.l1pf, "us");
    record(m + "_literal_us_per_query", row.literal, "us");
    if (row.ours > 0) {
        // Peer time divided by ours, so a value above 1 means that our search was faster.
        record(m + "_boost_ratio", row.boost / row.ours, "x");
        record(m + "_l1pf_ratio", row.l1pf / row.ours, "x");
        record(m + "_literal_ratio", row.literalRatio, "x");
    }
    return row;
}

void MeasureAllocations(const BenchMap& map) {
    auto grid = BuildGrid(map);
    int dropped = 0;
    const std::vector<Query> queries = SolvableQueries(*grid, map.queries, 200, dropped);
    auto world = [](int x, int y) { return Engine::Vector3(static_cast<float>(x), static_cast<float>(y), 0.0f); };
    // Calls the same queries both times, so the second run meets storage that has already grown to
    // what they need.
    auto runAll = [&] {
        for (const Query& q : queries) grid->GetPathRouteWithShortcuts(world(q.startX, q.startY), world(q.goalX, q.goalY));
    };
    runAll();  // warm-up: the open list's storage grows once
    // Created after the warm-up, so the counted calls are those of the second run.
    AllocationCounter::Scope scope;
    runAll();
    const double perQuery = static_cast<double>(scope.Allocations()) / static_cast<double>(queries.size());
    std::printf("== allocations on %s: %.2f per GetPathRouteWithShortcuts (its node list and point list)\n",
                map.name.c_str(), perQuery);
    Bench::RecordFigure("astar_allocs_per_query", perQuery, "allocations");
}

void PrintTable(const std::vector<Row>& rows) {
    std::printf("\n| map | queries | ours µs | route µs | route + shortcuts µs | expanded/s | Boost µs (×) | Boost unit µs | "
                "l1-path-finder µs (×, build ms) | literal µs (×, queries) |\n|---|---|---|---|---|---|---|---|---|---|\n");
    for (const Row& r : rows) {
        // The map had no query our search could answer, so there is nothing to divide or show.
        if (r.queries == 0) continue;
        std::printf("| %s | %zu | %.1f | %.1f | %.1f | %.3g | %.1f (%.1f×) | %.1f | %.1f (%.2f×, %.0f) | %.0f (%.1f×, %zu) |\n",
                    r.name.c_str(), r.queries, r.ours, r.route, r.shortcuts, r.expandedPerS, r.boost, r.boost / r.ours,
                    r.boostUnit, r.l1pf, r.l1pf / r.ours, r.l1pfPrep, r.literal, r.literalRatio, r.literalQueries);
    }
}

// Tells whether a map is worth loading and measuring. The suffixes must match the names Measure
// records: a figure missing here would be lost when the filter selects nothing but that figure.
bool AnyWanted(const std::string& mapName) {
    for (const char* suffix : {"_us_per_query", "_route_us_per_query", "_shortcuts_us_per_query", "_expanded_per_s",
                               "_boost_us_per_query", "_boost_unit_us_per_query", "_l1pf_us_per_query",
                               "_literal_us_per_query", "_boost_ratio", "_l1pf_ratio", "_literal_ratio"})
        if (Wanted("astar_" + mapName + suffix)) return true;
    return false;
}

// Collects the maps to measure, runs them in turn and prints the table. Returns 1 when an extra
// map cannot be loaded or any peer disagrees with our search, otherwise 0.
int Main(int argc, char** argv) {
    Engine::Log::SetConsoleEnabled(false);  // capped searches during query selection would log
    std::string folder = Bench::SourceDir() + "/../shared/data/grid-maps";
    std::vector<std::string> extraMaps;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // When several folders are given, the last one counts.
        if (IsFolder(arg)) folder = arg;
        else extraMaps.push_back(arg);
    }

    std::vector<Plan> plans;
    for (const char* name : {"arena2", "AR0011SR"}) {
        // The allocation figure is measured on the first plan, so these maps are also loaded when
        // the filter wants nothing but that.
        if (!AnyWanted(name) && !Wanted("astar_allocs_per_query")) continue;
        BenchMap map = LoadGridMap(folder + "/" + name + ".map", 200, 1);
        if (map.name.empty()) continue;  // reported by LoadGridMap; the other maps still run
        plans.push_back({std::move(map), 200, 100});
    }
    struct Synthetic {
        SyntheticKind kind;
        int side, pairs, maxDistance, literal;
    };
    // Mazes have odd sides so that their cells end one short of the border: 101 leaves column 100
    // as the closing wall, while 100 would leave two wall columns there. The largest grids limit
    // the distance between start and goal to 150.
    const Synthetic synthetic[] = {
        {SyntheticKind::Open, 100, 300, 0, 150},   {SyntheticKind::Walls, 100, 300, 0, 150},
        {SyntheticKind::Maze, 101, 300, 0, 150},   {SyntheticKind::Rooms, 100, 300, 0, 150},
        {SyntheticKind::Open, 300, 200, 0, 60},    {SyntheticKind::Walls, 300, 200, 0, 60},
        {SyntheticKind::Maze, 301, 200, 0, 60},    {SyntheticKind::Rooms, 300, 200, 0, 60},
        {SyntheticKind::Open, 1000, 100, 150, 12}, {SyntheticKind::Walls, 1000, 100, 150, 12},
        {SyntheticKind::Maze, 1001, 100, 150, 12}, {SyntheticKind::Rooms, 1000, 100, 150, 12},
    };
    for (const Synthetic& s : synthetic) {
        // Rounds the side down to hundreds, so the maze of side 101 is reported as "maze100"
        // beside the other maps of its size.
        const std::string name = std::string(SyntheticName(s.kind)) + std::to_string(s.side / 100 * 100);
        if (!AnyWanted(name)) continue;
        BenchMap map = MakeSynthetic(s.kind, s.side, s.pairs, s.maxDistance, 42);
        // Replaces the name MakeSynthetic built from the real side, so the recorded figures carry
        // the name the filter was tested with.
        map.name = name;
        plans.push_back({std::move(map), s.pairs, s.literal});
    }
    for (const std::string& path : extraMaps) {
        BenchMap map = LoadGridMap(path, 200, 1);
        // A map named on the command line has to load, unlike the standard ones above, which are
        // passed over.
        if (map.name.empty()) return 1;
        if (AnyWanted(map.name)) plans.push_back({std::move(map), 200, 60});
    }

    const std::string l1Folder = L1PeerFolder(Bench::SourceDir());
    if (l1Folder.empty()) std::printf("l1-path-finder: Node.js or the package is missing (scripts/setup installs it); skipped\n");

    std::vector<Row> rows;
    int mismatches = 0;
    for (const Plan& plan : plans) {
        // Leaves out the maps that were loaded only for the allocation figure.
        if (!AnyWanted(plan.map.name)) continue;
        rows.push_back(Measure(plan, l1Folder));
        mismatches += rows.back().mismatches;
    }
    // Uses the first map that was planned, whichever that is after filtering and failed loads.
    if (Wanted("astar_allocs_per_query") && !plans.empty()) MeasureAllocations(plans.front().map);
    PrintTable(rows);
    if (mismatches > 0) {
        std::printf("\n%d path cost or route mismatches\n", mismatches);
        return 1;
    }
    return 0;
}

}  // namespace
}  // namespace PathBench

int main(int argc, char** argv) { return PathBench::Main(argc, argv); }
