// The graphs sample: where values land in a graph (clamped, columns centred), the segments between
// points, and the scene's bars and line following the rolling series on its timer and on Space.

#include <cmath>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/samples/graphs/GraphLayout.h"
#include "game/samples/graphs/Window_Graph.h"
#include "tests/scene/samples/SamplesFixture.h"

namespace {

using Samples::GraphLayout;
using Samples::Window_Graph;

TEST(GraphLayout, ValuesMapOntoTheHeightClampedAndColumnsAreCentred) {
    GraphLayout layout{600, 300, 50, 6};
    struct Case {
        float value, y;
    } cases[] = {{0, 0}, {25, 150}, {50, 300}, {80, 300}, {-10, 0}, {12.5f, 75}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(layout.ValueY(c.value), c.y) << c.value;
    EXPECT_FLOAT_EQ(layout.ColumnWidth(), 100);
    EXPECT_FLOAT_EQ(layout.ColumnX(0), 50);
    EXPECT_FLOAT_EQ(layout.ColumnX(5), 550);
    // Without a positive maximum nothing rises (no division by zero, no NaN).
    GraphLayout flat{600, 300, 0, 6};
    EXPECT_EQ(flat.ValueY(10), 0.0f);
    GraphLayout nan{600, 300, std::nanf(""), 6};
    EXPECT_EQ(nan.ValueY(10), 0.0f);
}

TEST(GraphLayout, SegmentsJoinTwoPointsAtTheirMidpoint) {
    struct Case {
        Engine::Vector2 a, b, center;
        float length, angle;
    } cases[] = {
        {{0, 0}, {10, 0}, {5, 0}, 10, 0},
        {{0, 0}, {0, 10}, {0, 5}, 10, 90},
        {{0, 0}, {3, -4}, {1.5f, -2}, 5, -53.1301f},
        {{10, 10}, {0, 10}, {5, 10}, 10, 180},
    };
    for (const Case& c : cases) {
        Samples::Segment s = Samples::SegmentBetween(c.a, c.b);
        EXPECT_FLOAT_EQ(s.center.x, c.center.x);
        EXPECT_FLOAT_EQ(s.center.y, c.center.y);
        EXPECT_FLOAT_EQ(s.length, c.length);
        EXPECT_NEAR(s.angle, c.angle, 1e-3f);
    }
}

class Graphs : public SamplesTest::SamplesFixture {
protected:
    void SetUp() override {
        SamplesFixture::SetUp();
        ASSERT_TRUE(session.Load("ValueGraphs"));
        session.Frames(1);
        graph = Engine::SceneObject::Find("/Canvas/Graphs")->GetComponent<Window_Graph>();
        ASSERT_NE(graph, nullptr);
    }

    Engine::RectTransform* Rect(const std::string& path) const {
        Engine::SceneObject* object = Engine::SceneObject::Find("/Canvas/Graphs/" + path);
        return object != nullptr ? object->GetComponent<Engine::RectTransform>() : nullptr;
    }

    // Every bar's height and every dot's height match the series.
    void ExpectDrawn() const {
        const std::vector<float>& values = graph->Values();
        ASSERT_EQ(values.size(), static_cast<std::size_t>(Window_Graph::VALUE_COUNT));
        for (int k = 0; k < Window_Graph::VALUE_COUNT; ++k) {
            float value = values[static_cast<std::size_t>(k)];
            EXPECT_GE(value, 0.0f);
            EXPECT_LE(value, Window_Graph::MAX_VALUE);
            float y = value / Window_Graph::MAX_VALUE * Window_Graph::GRAPH_HEIGHT;
            EXPECT_NEAR(Rect("BarGraph/Bar" + std::to_string(k))->SizeDelta().y, y, 1e-3f) << k;
            EXPECT_NEAR(Rect("LineGraph/Dot" + std::to_string(k))->AnchoredPosition().y, y, 1e-3f) << k;
        }
    }

    Window_Graph* graph = nullptr;
};

TEST_F(Graphs, BarsAndLineFollowTheSeriesAsItRollsOnTheTimerAndOnSpace) {
    ExpectDrawn();
    std::vector<float> before = graph->Values();
    // Half a second of game time brings one new value; the old ones move one column left.
    session.Frames(31);
    std::vector<float> after = graph->Values();
    ASSERT_NE(after, before);
    for (std::size_t k = 0; k + 1 < after.size(); ++k) EXPECT_EQ(after[k], before[k + 1]) << k;
    ExpectDrawn();

    session.Tap(Engine::KeyCode::Space);
    std::vector<float> spaced = graph->Values();
    EXPECT_EQ(spaced[spaced.size() - 2], after.back());
    ExpectDrawn();
    // The last segment runs from the second-to-last dot to the last.
    Engine::Vector2 a = Rect("LineGraph/Dot10")->AnchoredPosition();
    Engine::Vector2 b = Rect("LineGraph/Dot11")->AnchoredPosition();
    Engine::RectTransform* segment = Rect("LineGraph/Segment10");
    EXPECT_NEAR(segment->AnchoredPosition().x, (a.x + b.x) / 2, 1e-3f);
    EXPECT_NEAR(segment->AnchoredPosition().y, (a.y + b.y) / 2, 1e-3f);
    EXPECT_NEAR(segment->SizeDelta().x, std::hypot(b.x - a.x, b.y - a.y), 1e-2f);
}

TEST(GraphWalk, StepsAtMostTwentyAndStaysInRange) {
    Engine::Random random(3);
    float value = 0;
    float lowest = 100, highest = 0;
    for (int k = 0; k < 2000; ++k) {
        float next = Window_Graph::NextValue(value, random);
        EXPECT_LE(std::fabs(next - value), 20.0f + 1e-4f);
        value = next;
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    EXPECT_GE(lowest, 0.0f);
    EXPECT_LE(highest, Window_Graph::MAX_VALUE);
    EXPECT_GT(highest - lowest, 50.0f);  // it wanders, it is not stuck at a bound
}

}  // namespace
