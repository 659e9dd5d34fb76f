/*
 * Shows one rolling series of values as two graphs side by side. OnCreate builds the whole UI,
 * fills the series from a seeded random walk and draws it; from then on the timer of OnStart and
 * the Space key both go through NextValue and AddValue, which shifts the series and calls Redraw.
 * Redraw indexes the lists of rectangles and labels by column, so these must hold their full
 * number of entries before its first call.
 */
#include "game/samples/graphs/Window_Graph.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/kit/FunctionPeriodic.h"
#include "game/services/UiBuild.h"

namespace Samples {

namespace UiBuild = Ads::UiBuild;
using Engine::Vector2;

namespace {
const Engine::Color TEXT_COLOR = Engine::Color::FromBytes(203, 243, 240);
const Engine::Color AXIS_COLOR = Engine::Color::FromBytes(224, 230, 238);
const Engine::Color GRID_COLOR = Engine::Color::FromBytes(59, 65, 77);
const Engine::Color BAR_COLOR = Engine::Color::FromBytes(46, 196, 182);
const Engine::Color LINE_COLOR = Engine::Color::FromBytes(255, 209, 102);
constexpr int Y_TICKS = 4;  // grid lines at 0, 25, 50, 75, 100
constexpr float DOT_SIZE = 16.0f;
constexpr float LINE_WIDTH = 5.0f;
constexpr float MIN_PERIOD = 0.05f;

// A rectangle placed from the lower-left corner of its parent.
UiBuild::Place FromCorner(Vector2 position, Vector2 size, Vector2 pivot) { return {{0, 0}, {0, 0}, pivot, position, size}; }
}  // namespace

void Window_Graph::Register() {
    Engine::ComponentRegistry::Register<Window_Graph>().Field("period", &Window_Graph::period).Field("seed", &Window_Graph::seed);
}

float Window_Graph::NextValue(float last, Engine::Random& random) {
    // Clamping makes the walk stick to its edges instead of bouncing: from 95, a step of +20 gives
    // 100, not 115.
    return std::clamp(last + random.Range(-20.0f, 20.0f), 0.0f, MAX_VALUE);
}

void Window_Graph::BuildGraph(Graph& graph, const char* name, float x, const char* title) {
    Engine::Transform& root = GetTransform();
    // Both frames hang from the parent's centre. At x -420 and 420 with a width of 720 they span
    // -780 to -60 and 60 to 780, which leaves 120 between them for the value labels of the right
    // graph.
    Engine::SceneObject* frame = UiBuild::Child(root, name, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, -40}, {GRAPH_WIDTH, GRAPH_HEIGHT}});
    Engine::Transform& area = frame->GetTransform();
    UiBuild::Label(area, "Title", {{0.5f, 1}, {0.5f, 1}, {0.5f, 0}, {0, 24}, {GRAPH_WIDTH, 50}}, title, 36)->color = TEXT_COLOR;
    for (int k = 0; k <= Y_TICKS; ++k) {
        // The ticks use the same mapping as the data, so lines and bars agree: k = 1 is the value
        // 25, which sits at a height of 105 out of 420.
        float value = MAX_VALUE * static_cast<float>(k) / Y_TICKS;
        float y = layout.ValueY(value);
        // No grid line at k = 0, because the x axis is drawn there.
        if (k > 0) UiBuild::Picture(area, "Grid" + std::to_string(k), FromCorner({0, y}, {GRAPH_WIDTH, 2}, {0, 0.5f}), GRID_COLOR)->raycastTarget = false;
        Engine::Text* label = UiBuild::Label(area, "Y" + std::to_string(static_cast<int>(value)), FromCorner({-14, y}, {80, 36}, {1, 0.5f}),
                                             std::to_string(static_cast<int>(value)), 26, Engine::TextAnchor::MiddleRight);
        label->color = TEXT_COLOR;
    }
    for (int k = 0; k < VALUE_COUNT; ++k) {
        // Created empty; Redraw fills in the numbers. The order of columnLabels is the order of
        // the columns.
        Engine::Text* label = UiBuild::Label(area, "X" + std::to_string(k), FromCorner({layout.ColumnX(k), -10}, {60, 32}, {0.5f, 1}), "", 22);
        label->color = TEXT_COLOR;
        graph.columnLabels.push_back(label);
    }
    UiBuild::Picture(area, "AxisX", FromCorner({0, 0}, {GRAPH_WIDTH, 4}, {0, 0.5f}), AXIS_COLOR)->raycastTarget = false;
    UiBuild::Picture(area, "AxisY", FromCorner({0, 0}, {4, GRAPH_HEIGHT}, {0.5f, 0}), AXIS_COLOR)->raycastTarget = false;
    // OnCreate adds the bars, segments and dots under this transform, so it can do so only after
    // BuildGraph has run.
    graph.area = &area;
}

void Window_Graph::OnCreate() {
    // The negated test also catches a NaN period, which a plain "less than" would let through.
    if (!(period >= MIN_PERIOD)) {
        Engine::Log::Error("Window_Graph on " + Owner().Path() + ": period " + std::to_string(period) + " is below 0.05 s; 0.5 s is used");
        period = 0.5f;
    }
    // Must come before BuildGraph, which places its ticks and column labels with this layout.
    layout = {GRAPH_WIDTH, GRAPH_HEIGHT, MAX_VALUE, VALUE_COUNT};
    random.SetSeed(static_cast<std::uint64_t>(seed));
    UiBuild::Label(GetTransform(), "Heading", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -40}, {1400, 70}}, "Graphs", 54)->color = TEXT_COLOR;
    UiBuild::Label(GetTransform(), "Help", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -115}, {1400, 50}},
                   "A new value every half second; Space adds one now.", 30)
        ->color = TEXT_COLOR;

    BuildGraph(bars, "BarGraph", -420, "Bar graph");
    BuildGraph(line, "LineGraph", 420, "Line graph");
    // Columns are 60 wide, so a bar takes 42 and leaves a gap of 18 to its neighbour.
    float barWidth = layout.ColumnWidth() * 0.7f;
    for (int k = 0; k < VALUE_COUNT; ++k) {
        // The pivot is at the middle of the bottom edge, so when Redraw changes only the height,
        // the bar grows upwards from the axis.
        Engine::Image* bar = UiBuild::Picture(*bars.area, "Bar" + std::to_string(k), FromCorner({layout.ColumnX(k), 0}, {barWidth, 0}, {0.5f, 0}), BAR_COLOR);
        bar->raycastTarget = false;
        bars.marks.push_back(bar->Owner().GetComponent<Engine::RectTransform>());
    }
    // One segment fewer than there are values: 12 points are joined by 11 pieces.
    for (int k = 0; k + 1 < VALUE_COUNT; ++k) {
        Engine::Image* piece = UiBuild::Picture(*line.area, "Segment" + std::to_string(k), FromCorner({0, 0}, {0, LINE_WIDTH}, {0.5f, 0.5f}), LINE_COLOR);
        piece->raycastTarget = false;
        line.segments.push_back(piece->Owner().GetComponent<Engine::RectTransform>());
    }
    for (int k = 0; k < VALUE_COUNT; ++k) {
        Engine::Image* dot = UiBuild::Picture(*line.area, "Dot" + std::to_string(k), FromCorner({0, 0}, {DOT_SIZE, DOT_SIZE}, {0.5f, 0.5f}), Engine::Color::White(),
                                              "Demos2#Dot");
        dot->raycastTarget = false;
        line.marks.push_back(dot->Owner().GetComponent<Engine::RectTransform>());
    }

    values.assign(VALUE_COUNT, 0.0f);
    float last = MAX_VALUE * 0.5f;
    // The walk starts from 50, but that value itself isn't stored; the first column already holds
    // one step away from it.
    for (float& value : values) value = last = NextValue(last, random);
    Redraw();
}

void Window_Graph::OnStart() {
    // The timer can outlive the window, so both callbacks hold a Ref: the first then does nothing,
    // and the second reports that the window is gone.
    Engine::Ref<Window_Graph> self = this;
    Quillfen::Utils::FunctionPeriodic::Create(
        [self] {
            if (self) self->AddValue(NextValue(self->values.back(), self->random));
        },
        [self] { return !self; }, period);
}

void Window_Graph::OnUpdate() {
    // Draws from the same generator as the timer, so a key press uses up the next step of the
    // walk. The timer's rhythm is not changed.
    if (Engine::Input::GetKeyDown(Engine::KeyCode::Space)) AddValue(NextValue(values.back(), random));
}

void Window_Graph::AddValue(float value) {
    // Rotating keeps the length at VALUE_COUNT: 1, 2, 3 becomes 2, 3, 1, and the oldest value, now
    // last, is overwritten by the new one.
    std::rotate(values.begin(), values.begin() + 1, values.end());
    values.back() = std::clamp(value, 0.0f, MAX_VALUE);
    // Counted before Redraw, which works out the sample numbers from it.
    ++updates;
    Redraw();
}

void Window_Graph::Redraw() {
    for (int k = 0; k < VALUE_COUNT; ++k) {
        float value = values[static_cast<std::size_t>(k)];
        Engine::RectTransform* bar = bars.marks[static_cast<std::size_t>(k)];
        bar->SetSizeDelta({bar->SizeDelta().x, layout.ValueY(value)});
        line.marks[static_cast<std::size_t>(k)]->SetAnchoredPosition(layout.Point(k, value));
        if (k + 1 < VALUE_COUNT) {
            // Neighbouring segments share an end point, so moving, stretching and turning each
            // piece keeps the line unbroken.
            Segment s = SegmentBetween(layout.Point(k, value), layout.Point(k + 1, values[static_cast<std::size_t>(k + 1)]));
            Engine::RectTransform* piece = line.segments[static_cast<std::size_t>(k)];
            piece->SetAnchoredPosition(s.center);
            piece->SetSizeDelta({s.length, LINE_WIDTH});
            piece->GetTransform().SetLocalAngle(s.angle);
        }
        // Sample numbers under both graphs: the newest sample is the last column.
        std::string number = std::to_string(updates + k + 1);
        // After 3 updates the labels run from 4 to 15, since three samples have dropped out on the
        // left.
        bars.columnLabels[static_cast<std::size_t>(k)]->text = number;
        line.columnLabels[static_cast<std::size_t>(k)]->text = number;
    }
}

void Window_Graph::WriteReport(nlohmann::json& out) const {
    out["values"] = values;
    out["updates"] = updates;
    nlohmann::json heights = nlohmann::json::array();
    // Heights are read back from the rectangles, not worked out from the values, so the report
    // tells what was really laid out.
    for (const Engine::RectTransform* bar : bars.marks) heights.push_back(bar->SizeDelta().y);
    out["barHeights"] = heights;
    nlohmann::json dots = nlohmann::json::array();
    for (const Engine::RectTransform* dot : line.marks) dots.push_back(dot->AnchoredPosition().y);
    out["lineHeights"] = dots;
}

}  // namespace Samples
