#pragma once
// Stepping a list of effect records in place, without allocating.

#include <cstddef>
#include <vector>

namespace Effects {

// Steps every particle once, dropping the finished ones while keeping the others' order.
template <typename TSingle, typename Step>
void StepAll(std::vector<TSingle>& list, Step&& step) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (step(list[i])) continue;
        if (kept != i) list[kept] = list[i];
        ++kept;
    }
    list.resize(kept);
}

}  // namespace Effects
