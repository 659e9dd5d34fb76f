#pragma once
// Costs are 32-bit integers that wrap on overflow (as two's complement) instead of being undefined:
// weights can be set to anything, and a wrapped sum then behaves the same on every platform.

namespace GridPathfindingSystem {

inline int WrappingAdd(int a, int b) {
    return static_cast<int>(static_cast<unsigned>(a) + static_cast<unsigned>(b));
}

}  // namespace GridPathfindingSystem
