#pragma once
// Where a value series lands in a graph's rectangle: one column per value, values from 0 to the
// graph's maximum mapped onto its height (clamped), the origin at the lower left.

#include <vector>

#include "engine/core/Vector2.h"

namespace Samples {

struct GraphLayout {
    float width = 0;
    float height = 0;
    float maxValue = 100;
    int columns = 1;

    // The centre of column `index` along x.
    float ColumnX(int index) const;
    float ColumnWidth() const;
    // The height of `value`, within 0..height; 0 without a positive maximum.
    float ValueY(float value) const;
    Engine::Vector2 Point(int index, float value) const { return {ColumnX(index), ValueY(value)}; }
};

// A line between two points as a rectangle: its centre, length and angle in degrees (counter-clockwise).
struct Segment {
    Engine::Vector2 center;
    float length = 0;
    float angle = 0;
};
Segment SegmentBetween(Engine::Vector2 a, Engine::Vector2 b);

}  // namespace Samples
