/*
 * Runs the npm package in a separate Node.js process and exchanges data with it through two JSON
 * files in /tmp. L1PeerFolder tells whether this can work at all, and its result is the folder
 * that RunL1PathFinder expects. Failures come back as an empty folder name or an empty optional,
 * so the caller can go on without this peer.
 */
#include "bench/pathfinding/L1PathFinderPeer.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace PathBench {

std::string L1PeerFolder(const std::string& sourceDir) {
    const std::string folder = sourceDir + "/bench/pathfinding/peers";
    if (!std::ifstream(folder + "/node_modules/l1-path-finder/package.json").good()) return "";
    // The shell's status is non-zero when node is not found, and the redirection keeps its output
    // off the console.
    if (std::system("node --version >/dev/null 2>&1") != 0) return "";
    return folder;
}

std::optional<L1Results> RunL1PathFinder(const std::string& peerFolder, const BenchMap& map,
                                         const std::vector<Query>& queries, int passes) {
    std::string cells(map.passable.size(), '0');
    // The script gets the opposite sense, '1' for blocked, in the same x * height + y order.
    for (std::size_t i = 0; i < cells.size(); ++i) cells[i] = map.passable[i] ? '0' : '1';
    nlohmann::json input = {{"width", map.width}, {"height", map.height}, {"cells", cells}, {"passes", passes}};
    nlohmann::json list = nlohmann::json::array();
    for (const Query& q : queries) list.push_back({q.startX, q.startY, q.goalX, q.goalY});
    input["queries"] = list;

    // The process id keeps the files of benchmarks running at the same time apart.
    const std::string stem = "/tmp/bench_pathfinding_l1pf_" + std::to_string(getpid());
    const std::string inPath = stem + "_in.json";
    const std::string outPath = stem + "_out.json";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // Node.js starts.
    std::ofstream(inPath) << input.dump();
    const std::string command = "node '" + peerFolder + "/l1pf_peer.js' '" + inPath + "' '" + outPath + "'";
    const int status = std::system(command.c_str());
    std::remove(inPath.c_str());
    if (status != 0) {
        std::fprintf(stderr, "bench_pathfinding: l1-path-finder run failed (%d)\n", status);
        std::remove(outPath.c_str());
        return std::nullopt;
    }
    // With exceptions turned off, a missing or malformed result gives a discarded value, tested
    // below.
    nlohmann::json output = nlohmann::json::parse(std::ifstream(outPath), nullptr, false);
    std::remove(outPath.c_str());
    if (output.is_discarded()) return std::nullopt;
    L1Results results;
    results.preprocessMs = output["preprocessMs"].get<double>();
    results.microseconds = output["microseconds"].get<std::vector<double>>();
    results.distances = output["distances"].get<std::vector<long>>();
    if (results.microseconds.size() != queries.size()) return std::nullopt;
    return results;
}

}  // namespace PathBench
