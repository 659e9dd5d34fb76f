#pragma once
// The graphs sample's window: a rolling series of values (a random walk in 0..100, a new value every
// `period` seconds, or at once with Space) shown as a bar graph and as a line graph, each with axes,
// grid lines, value labels on y and sample numbers on x. Sits on a rectangle under a canvas and builds
// its UI there once; updates only move and resize what it built.

#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/core/Random.h"
#include "engine/scene/Component.h"
#include "game/samples/graphs/GraphLayout.h"

namespace Engine {
class Image;
class RectTransform;
class Text;
}  // namespace Engine

namespace Samples {

class Window_Graph : public Engine::Component {
    ROLLFIRE_COMPONENT(Window_Graph)
public:
    static constexpr int VALUE_COUNT = 12;
    static constexpr float MAX_VALUE = 100.0f;
    static constexpr float GRAPH_WIDTH = 720.0f;
    static constexpr float GRAPH_HEIGHT = 420.0f;

    float period = 0.5f;  // scene data: seconds between new values (at least 0.05)
    int seed = 7;         // scene data: the random walk's seed

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void WriteReport(nlohmann::json& out) const override;

    // Appends a value (the oldest drops out) and redraws both graphs.
    void AddValue(float value);
    const std::vector<float>& Values() const { return values; }
    // The next value of the walk from `last`: a step of at most ±20, kept in 0..MAX_VALUE.
    static float NextValue(float last, Engine::Random& random);

    static void Register();

private:
    struct Graph {
        Engine::Transform* area = nullptr;
        std::vector<Engine::RectTransform*> marks;     // bars, or the line's dots
        std::vector<Engine::RectTransform*> segments;  // the line's pieces (line graph only)
        std::vector<Engine::Text*> columnLabels;        // sample numbers under the columns
    };
    void BuildGraph(Graph& graph, const char* name, float x, const char* title);
    void Redraw();

    GraphLayout layout;
    std::vector<float> values;
    Engine::Random random;
    Graph bars;
    Graph line;
    int updates = 0;
};

}  // namespace Samples
