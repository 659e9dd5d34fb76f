#include "game/pathfinding/OpenBuckets.h"

#include <algorithm>

namespace GridPathfindingSystem {

void OpenBuckets::Reset(int bucketCount, int lowestF, std::size_t maxEntries) {
    const std::size_t count = static_cast<std::size_t>(std::max(bucketCount, MIN_BUCKETS));
    if (heads.size() < count) {
        heads.assign(count, -1);
        filled.assign(count / 64, 0);
    } else {
        std::fill(heads.begin(), heads.end(), -1);
        std::fill(filled.begin(), filled.end(), 0);
    }
    mask = static_cast<unsigned>(heads.size()) - 1u;
    lowF = lowestF;
    refusedSpan = 0;
    entryCount = 0;
    superseded = 0;
    // Sized once for the largest search the grid allows, so later searches never allocate.
    if (entries.size() < maxEntries) entries.resize(maxEntries);
}

bool OpenBuckets::Refuse(int fValue) {
    refusedSpan = fValue > lowF ? fValue - lowF : 0;
    return false;
}

int OpenBuckets::DistanceToFilled(unsigned bucket) const {
    const std::size_t words = filled.size();
    std::size_t word = bucket / 64;
    std::uint64_t bits = filled[word] & (~std::uint64_t{0} << (bucket % 64));
    int distance = -static_cast<int>(bucket % 64);
    // Some bucket is filled (an open node is listed), so this ends within one round.
    while (bits == 0) {
        distance += 64;
        word = (word + 1) % words;
        bits = filled[word];
    }
    return distance + __builtin_ctzll(bits);
}

}  // namespace GridPathfindingSystem
