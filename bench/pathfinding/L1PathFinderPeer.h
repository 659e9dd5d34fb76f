#pragma once
// The npm package l1-path-finder (four-connected shortest paths on a preprocessed grid), run by
// Node.js on the same map and queries; it times every query itself.

#include <optional>
#include <string>
#include <vector>

#include "bench/pathfinding/BenchMaps.h"

namespace PathBench {

struct L1Results {
    double preprocessMs = 0.0;
    std::vector<double> microseconds;  // fastest pass per query
    std::vector<long> distances;       // path length in steps, -1 when unreachable
};

// Folder holding peers/package.json and its node_modules; empty when Node.js or the package is missing.
std::string L1PeerFolder(const std::string& sourceDir);

std::optional<L1Results> RunL1PathFinder(const std::string& peerFolder, const BenchMap& map,
                                         const std::vector<Query>& queries, int passes);

}  // namespace PathBench
