#include "game/pathfinding/OpenBuckets.h"

#include <algorithm>

namespace GridPathfindingSystem {

OpenBuckets::Session OpenBuckets::Begin(int bucketCount, int lowestF, std::size_t maxEntries) {
    const std::size_t count = static_cast<std::size_t>(std::max(bucketCount, MIN_BUCKETS));
    if (heads.size() < count) {
        heads.assign(count, -1);
        filled.assign(count / 64, 0);
    } else {
        std::fill(heads.begin(), heads.end(), -1);
        std::fill(filled.begin(), filled.end(), 0);
    }
    // Sized once for the largest search the grid allows, so later searches never allocate.
    if (entries.size() < maxEntries) entries.resize(maxEntries);
    refusedSpan = 0;
    Session session;
    session.heads = heads.data();
    session.filled = filled.data();
    session.entries = entries.data();
    session.entryCount = 0;
    session.superseded = 0;
    session.mask = static_cast<unsigned>(heads.size()) - 1u;
    session.lowF = lowestF;
    session.refusedSpan = 0;
    return session;
}

void OpenBuckets::End(const Session& session) { refusedSpan = session.refusedSpan; }

int OpenBuckets::DistanceToFilledWords(const std::uint64_t* filled, unsigned words, unsigned bucket) {
    unsigned word = bucket / 64;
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
