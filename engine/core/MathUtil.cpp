/*
 * Scalar rounding, interpolation and angle helpers, followed by the vector and colour functions
 * built on them. The Lerp functions pass t through Clamp01, so their results stay between the two
 * ends, while LerpUnclamped extrapolates. The integer conversions round as floating point first
 * and cast last, so the value must fit an int.
 */
#include "engine/core/MathUtil.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace Engine {
namespace MathUtil {

double RoundHalfEven(double value) {
    // Spelled out rather than std::nearbyint so that a rounding mode changed elsewhere cannot leak in.
    double floorValue = std::floor(value);
    double diff = value - floorValue;
    if (diff > 0.5) return floorValue + 1.0;
    if (diff < 0.5) return floorValue;
    // An exact half goes to the even neighbour: 2.5 has floor 2, which is even and stays, while
    // -2.5 has floor -3, which is odd and becomes -2.
    return std::fmod(floorValue, 2.0) == 0.0 ? floorValue : floorValue + 1.0;
}

// Every float is exactly a double, and so is the rounded result: the same rounding in both widths.
float RoundHalfEven(float value) { return static_cast<float>(RoundHalfEven(static_cast<double>(value))); }

int RoundToInt(float value) { return static_cast<int>(RoundHalfEven(value)); }
int FloorToInt(float value) { return static_cast<int>(std::floor(value)); }
int CeilToInt(float value) { return static_cast<int>(std::ceil(value)); }

float Clamp(float value, float min, float max) { return value < min ? min : (value > max ? max : value); }
int Clamp(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }
float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Equal ends give 0 instead of dividing by zero. Reversed ends work too: a = 10, b = 0, value =
// 2.5 gives 0.75.
float InverseLerp(float a, float b, float value) { return a != b ? Clamp01((value - a) / (b - a)) : 0.0f; }
float MoveTowards(float current, float target, float maxDelta) {
    // Landing on the target once it is within reach prevents overshooting and swinging around it.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}
float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }
bool Approximately(float a, float b) {
    // The tolerance grows with the larger magnitude, about 0.001 near 1000, but never drops below
    // 1e-6, so values near zero can still match.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}
float Atan2Deg(float y, float x) { return std::atan2(y, x) * RAD_TO_DEG; }
float Repeat360(float degrees) {
    // fmod keeps the sign of its input, so -90 stays -90 here and the next line lifts it to 270.
    float r = std::fmod(degrees, 360.0f);
    return r < 0.0f ? r + 360.0f : r;
}

}  // namespace MathUtil

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
    t = MathUtil::Clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) {
    t = MathUtil::Clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

Color Color::Lerp(Color a, Color b, float t) {
    t = MathUtil::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

bool Color::operator==(Color o) const {
    float dr = r - o.r, dg = g - o.g, db = b - o.b, da = a - o.a;
    // Compares the squared distance, so colours less than about 1e-5 apart count as equal.
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

bool Color::TryParseHex(const char* text, Color& out) {
    if (text == nullptr || text[0] != '#') return false;
    // Alpha starts at 255, so "#FF8000" comes out opaque.
    unsigned bytes[4] = {0, 0, 0, 255};
    int count = 0;
    const char* p = text + 1;
    for (; p[0] != '\0' && count < 4; p += 2, ++count) {
        if (p[1] == '\0') return false;
        unsigned value = 0;
        for (int i = 0; i < 2; ++i) {
            char c = p[i];
            unsigned digit;
            if (c >= '0' && c <= '9') digit = static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f') digit = static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') digit = static_cast<unsigned>(c - 'A' + 10);
            else return false;
            value = value * 16 + digit;
        }
        bytes[count] = value;
    }
    // Rejects text left over after four pairs, and fewer than three pairs.
    if (p[0] != '\0' || count < 3) return false;
    out = FromBytes(static_cast<std::uint8_t>(bytes[0]), static_cast<std::uint8_t>(bytes[1]),
                    static_cast<std::uint8_t>(bytes[2]), static_cast<std::uint8_t>(bytes[3]));
    return true;
}

}  // namespace Engine
