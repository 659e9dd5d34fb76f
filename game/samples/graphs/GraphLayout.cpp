/*
 * Pure arithmetic that turns sample indices and values into graph coordinates, and pairs of points
 * into line pieces.
 */
#include "game/samples/graphs/GraphLayout.h"

#include <algorithm>
#include <cmath>

namespace Samples {

float GraphLayout::ColumnWidth() const { return columns > 0 ? width / static_cast<float>(columns) : 0.0f; }

// With a width of 720 and 12 columns, each column is 60 wide, so index 0 lands at 30 and index 11
// at 690.
float GraphLayout::ColumnX(int index) const { return (static_cast<float>(index) + 0.5f) * ColumnWidth(); }

float GraphLayout::ValueY(float value) const {
    // Written as a negation so that a NaN maximum also gives 0 and never reaches the division.
    if (!(maxValue > 0)) return 0.0f;
    return std::clamp(value / maxValue, 0.0f, 1.0f) * height;
}

Segment SegmentBetween(Engine::Vector2 a, Engine::Vector2 b) {
    Engine::Vector2 d{b.x - a.x, b.y - a.y};
    constexpr float DEGREES = 180.0f / 3.14159265358979f;
    return {{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f}, std::sqrt(d.x * d.x + d.y * d.y), std::atan2(d.y, d.x) * DEGREES};
}

}  // namespace Samples
