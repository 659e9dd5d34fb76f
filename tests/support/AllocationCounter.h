#pragma once
// Heap allocation counting for tests and benchmarks that prove a path allocates nothing.
// Linking rollfire_alloc_counter replaces the global operator new/delete; the count is process-wide.

#include <cstdint>

namespace AllocationCounter {

// Allocations made through operator new since the program started.
std::uint64_t Count();

// Allocations made while the object lived.
class Scope {
public:
    Scope() : start(Count()) {}
    std::uint64_t Allocations() const { return Count() - start; }

private:
    std::uint64_t start;
};

}  // namespace AllocationCounter
