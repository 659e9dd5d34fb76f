#pragma once
// Boost Graph Library's astar_search over the passable cells of a map (four neighbours each), with
// the same heuristic as the game's search (Manhattan distance in nodes) and a constant step cost.

#include <memory>

#include "bench/pathfinding/BenchMaps.h"

namespace PathBench {

class BoostPeer {
public:
    BoostPeer(const BenchMap& map, int stepCost);
    ~BoostPeer();
    BoostPeer(const BoostPeer&) = delete;
    BoostPeer& operator=(const BoostPeer&) = delete;

    // Path cost from start to goal (steps * stepCost); -1 when the goal cannot be reached.
    long Search(const Query& query);

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace PathBench
