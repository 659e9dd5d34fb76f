// Procedural drawings: what is better generated than hand-drawn (tile variation, particle frames).
#pragma once

#include <cairo.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace ArtTool {

// A small deterministic generator (SplitMix64): the same seed gives the same drawing everywhere.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    std::uint64_t Next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
    int Pick(int n) { return static_cast<int>(Unit() * n); }

private:
    std::uint64_t state;
};

struct GeneratorCall {
    std::string name;  // generator name, e.g. "floorTile"
    int frame = 0;     // 0-based frame of a multi-frame sprite
    int frames = 1;    // frame count
    std::uint64_t seed = 1;
    nlohmann::ordered_json params;  // generator-specific values
};

// Draws into the cairo context in local coordinates (0,0)-(w,h). Returns false for an unknown
// generator name.
bool RunGenerator(cairo_t* cr, double w, double h, const GeneratorCall& call);

// The names runGenerator knows (for error messages and docs).
const char* GeneratorNames();

// "#RRGGBB" or "#RRGGBBAA" to cairo components; throws std::invalid_argument on bad text.
void ParseColor(const std::string& text, double& r, double& g, double& b, double& a);

}  // namespace ArtTool
