#include "game/pathfinding/OpenBuckets.h"

#include <algorithm>


namespace GridPathfindingSystem {

void OpenBuckets::Reset(int bucketCount, int lowestF) {
    if (static_cast<int>(heads.size()) < bucketCount) heads.assign(static_cast<std::size_t>(bucketCount), nullptr);
    else std::fill(heads.begin(), heads.end(), nullptr);
    mask = static_cast<unsigned>(heads.size()) - 1u;
    lowF = lowestF;
    count = 0;
    refusedSpan = 0;
}

bool OpenBuckets::Refuse(const PathNode* node) {
    refusedSpan = node->fValue > lowF ? node->fValue - lowF : 0;
    return false;
}

}  // namespace GridPathfindingSystem
