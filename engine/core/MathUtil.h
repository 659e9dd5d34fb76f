#pragma once
// Scalar helpers in single precision: rounding, clamping, interpolation and angle units.

#include <numbers>

namespace Engine::MathUtil {

inline constexpr float PI = std::numbers::pi_v<float>;
inline constexpr float DEG_TO_RAD = PI / 180.0f;
inline constexpr float RAD_TO_DEG = 180.0f / PI;

// Nearest integer; halves go to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
int RoundToInt(float value);
// The same rounding, kept as a float.
float RoundHalfEven(float value);
// And in double precision (direction octants are computed in double).
double RoundHalfEven(double value);
int FloorToInt(float value);
int CeilToInt(float value);

float Clamp(float value, float min, float max);
int Clamp(int value, int min, int max);
float Clamp01(float value);
// Linear interpolation with t clamped to [0, 1].
float Lerp(float a, float b, float t);
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float value);
float MoveTowards(float current, float target, float maxDelta);
float Sign(float value);  // 1 for zero and positive values, -1 for negative ones
bool Approximately(float a, float b);

constexpr float DegToRad(float degrees) { return degrees * DEG_TO_RAD; }
constexpr float RadToDeg(float radians) { return radians * RAD_TO_DEG; }
// atan2 in single precision, in degrees (-180…180], measured from +x towards +y.
float Atan2Deg(float y, float x);
// Degrees folded into [0, 360).
float Repeat360(float degrees);

}  // namespace Engine::MathUtil
