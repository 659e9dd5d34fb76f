#pragma once
// Seedable random numbers with the two range forms the game uses:
// floats with both ends inclusive, integers with the upper end exclusive.

#include <cstdint>

namespace Engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 0x5EEDu);

    void SetSeed(std::uint64_t seed);
    std::uint32_t NextUInt();
    // Uniform in [0, 1].
    float Value();
    // Uniform in [min, max], both inclusive.
    float Range(float min, float max);
    // Uniform in [min, max): max itself is never returned; min when max <= min.
    int Range(int min, int max);

    // The process-wide generator used by game code; seeded from --seed.
    static Random& Shared();

private:
    std::uint64_t state[2];
};

}  // namespace Engine
