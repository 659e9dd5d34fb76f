#pragma once
// Rotation of a vector about z by whole or fractional degrees, shared by the quad writers.

#include <cmath>

#include "engine/core/Vector3.h"

namespace QuadMath {

struct Rotation {
    float cos = 1.0f;
    float sin = 0.0f;

    static Rotation Degrees(float degrees) {
        float a = degrees * 0.017453292f;
        return {std::cos(a), std::sin(a)};
    }
    Engine::Vector3 Apply(Engine::Vector3 v) const { return {v.x * cos - v.y * sin, v.x * sin + v.y * cos, v.z}; }
};

}  // namespace QuadMath
