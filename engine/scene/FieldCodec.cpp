/*
 * Holds the helpers the field codecs share: range tests, number lists, colours and reference
 * paths. The readers report bad data through LoadContext::Fail, which throws, so nothing after a
 * failed check runs.
 */
#include "engine/scene/FieldCodec.h"

#include <cmath>
#include <cstdint>

namespace Engine {

bool WholeNumberFits(const Json& v, long long min, unsigned long long max) {
    if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= max;
    // Unsigned values are compared above because one beyond the signed 64-bit range would turn
    // negative here. Negative values skip the cast, which would make them huge: for -128 to 127,
    // -5 passes on the minimum alone.
    long long value = v.get<std::int64_t>();
    return value >= min && (value < 0 || static_cast<unsigned long long>(value) <= max);
}

bool RealNumberFits(const Json& v, double max) {
    double value = v.get<double>();
    return std::isfinite(value) && std::fabs(value) <= max;
}

void ReadFloats(const Json& v, float* out, std::size_t minCount, std::size_t maxCount, LoadContext& ctx) {
    if (!v.is_array() || v.size() < minCount || v.size() > maxCount) {
        ctx.Fail(minCount == maxCount ? "expected a list of " + std::to_string(minCount) + " numbers"
                                      : "expected a list of " + std::to_string(minCount) + " to " +
                                            std::to_string(maxCount) + " numbers");
    }
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) ctx.Fail("expected numbers in the list");
        if (!RealNumberFits(v[i], std::numeric_limits<float>::max())) ctx.Fail("number out of range in the list");
        out[i] = v[i].get<float>();
    }
}

void FieldCodec<Color>::Read(const Json& v, Color& out, LoadContext& ctx) {
    if (v.is_string()) {
        if (!Color::TryParseHex(v.get<std::string>().c_str(), out)) ctx.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        return;
    }
    // Alpha starts at 1, so a list of three numbers gives an opaque colour.
    float f[4] = {0, 0, 0, 1};
    ReadFloats(v, f, 3, 4, ctx);
    out = {f[0], f[1], f[2], f[3]};
}

std::string ReferencePath(const Json& v, LoadContext& ctx) {
    // The size test also refuses an object with further keys beside "ref".
    if (!v.is_object() || !v.contains("ref") || !v["ref"].is_string() || v.size() != 1)
        ctx.Fail("expected a reference {\"ref\": \"path\"}");
    return v["ref"].get<std::string>();
}

}  // namespace Engine
