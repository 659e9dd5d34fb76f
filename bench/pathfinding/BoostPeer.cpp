/*
 * Runs Boost's A* on a map's passable cells as a reference for cost and time. The constructor
 * numbers the cells as vertices and stores the edges in a compressed graph; Search then translates
 * a query's cells into vertices and reuses the same work arrays on every call. Because of those
 * shared arrays, one object can run only one search at a time. The search is ended by an exception
 * thrown from the visitor once the goal is reached.
 */
#include "bench/pathfinding/BoostPeer.h"

#include <boost/graph/astar_search.hpp>
#include <boost/graph/compressed_sparse_row_graph.hpp>
#include <boost/property_map/property_map.hpp>
#include <cstdlib>
#include <utility>
#include <vector>

namespace PathBench {
namespace {

using Graph = boost::compressed_sparse_row_graph<boost::directedS>;
using Vertex = boost::graph_traits<Graph>::vertex_descriptor;

struct FoundGoal {};

class GoalVisitor : public boost::default_astar_visitor {
public:
    explicit GoalVisitor(Vertex goal) : goal(goal) {}
    // astar_search has no return value to stop it early, so throwing is the way out. A vertex is
    // examined when it leaves the queue, and with this heuristic its distance is final by then.
    void examine_vertex(Vertex u, const Graph&) const {
        if (u == goal) throw FoundGoal();
    }

private:
    Vertex goal;
};

// Counts nodes and is not scaled by the step cost: from (2, 3) to (5, 1) it gives 3 + 2 = 5. It
// never exceeds the true cost while a step costs at least 1. At step cost 10 it is a weak bound,
// so the search widens. It keeps a pointer to the cells, which must outlive it.
class ManhattanHeuristic : public boost::astar_heuristic<Graph, long> {
public:
    ManhattanHeuristic(const std::vector<std::pair<int, int>>& cells, Vertex goal) : cells(&cells), goal(goal) {}
    long operator()(Vertex v) const {
        const auto& a = (*cells)[v];
        const auto& b = (*cells)[goal];
        return std::abs(a.first - b.first) + std::abs(a.second - b.second);
    }

private:
    const std::vector<std::pair<int, int>>* cells;
    Vertex goal;
};

}  // namespace

struct BoostPeer::Impl {
    Graph graph;
    std::vector<std::pair<int, int>> cells;  // vertex -> (x, y)
    std::vector<long> vertexOfCell;          // x * height + y -> vertex or -1
    int height = 0;
    long stepCost = 10;
    std::vector<Vertex> predecessors;
    std::vector<long> distances;
    std::vector<long> costs;
    std::vector<boost::default_color_type> colors;
};

BoostPeer::BoostPeer(const BenchMap& map, int stepCost) : impl(std::make_unique<Impl>()) {
    impl->height = map.height;
    impl->stepCost = stepCost;
    impl->vertexOfCell.assign(map.passable.size(), -1);
    for (int x = 0; x < map.width; ++x) {
        for (int y = 0; y < map.height; ++y) {
            if (!map.Passable(x, y)) continue;
            // The next vertex number is the current size of cells, so both tables stay inverse to
            // each other.
            impl->vertexOfCell[static_cast<std::size_t>(x) * map.height + y] = static_cast<long>(impl->cells.size());
            impl->cells.emplace_back(x, y);
        }
    }
    std::vector<std::pair<Vertex, Vertex>> edges;
    const int dx[] = {0, 1, 0, -1};
    const int dy[] = {1, 0, -1, 0};
    // Going through v in ascending order yields the edges grouped by source, which
    // edges_are_sorted requires. Each pair of neighbours gets two edges, one from either side.
    for (std::size_t v = 0; v < impl->cells.size(); ++v) {
        auto [x, y] = impl->cells[v];
        for (int d = 0; d < 4; ++d)
            if (map.Passable(x + dx[d], y + dy[d]))
                edges.emplace_back(v, impl->vertexOfCell[static_cast<std::size_t>(x + dx[d]) * map.height + y + dy[d]]);
    }
    impl->graph = Graph(boost::edges_are_sorted, edges.begin(), edges.end(), impl->cells.size());
    // Sized once here; astar_search resets all of them at the start of each run, so a search also
    // pays for the vertices it never reaches.
    impl->predecessors.resize(impl->cells.size());
    impl->distances.resize(impl->cells.size());
    impl->costs.resize(impl->cells.size());
    impl->colors.resize(impl->cells.size());
}

// Defined here because unique_ptr needs the complete Impl to delete it.
BoostPeer::~BoostPeer() = default;

long BoostPeer::Search(const Query& query) {
    Impl& m = *impl;
    // Both ends must be passable cells of the map, since a blocked cell holds -1 and is no vertex.
    const Vertex start = static_cast<Vertex>(m.vertexOfCell[static_cast<std::size_t>(query.startX) * m.height + query.startY]);
    const Vertex goal = static_cast<Vertex>(m.vertexOfCell[static_cast<std::size_t>(query.goalX) * m.height + query.goalY]);
    auto index = boost::get(boost::vertex_index, m.graph);
    try {
        boost::astar_search(
            m.graph, start, ManhattanHeuristic(m.cells, goal),
            boost::predecessor_map(boost::make_iterator_property_map(m.predecessors.begin(), index))
                .distance_map(boost::make_iterator_property_map(m.distances.begin(), index))
                .rank_map(boost::make_iterator_property_map(m.costs.begin(), index))
                .color_map(boost::make_iterator_property_map(m.colors.begin(), index))
                .weight_map(boost::make_static_property_map<boost::graph_traits<Graph>::edge_descriptor>(m.stepCost))
                .visitor(GoalVisitor(goal)));
    } catch (const FoundGoal&) {
        // The distances belong to Impl, so they survive the unwinding. A start equal to the goal
        // gives 0.
        return m.distances[goal];
    }
    // The queue ran empty without the goal being examined.
    return -1;
}

}  // namespace PathBench
