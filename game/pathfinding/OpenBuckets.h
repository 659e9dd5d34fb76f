#pragma once
// The fast search's open list: a LIFO stack of node indices per fValue in a sliding window of fValues.
// It hands out nodes in exactly the order of BinaryTree (ascending fValue, later insertion first
// among equal ones) as long as every open fValue lies in [lowest open fValue, that + bucket count).
// AddNode refuses a node outside that window and the search then starts again with a wider window
// or with BinaryTree, so the order is never approximated.
//
// Nothing is unlinked from the middle: a node whose cost improves is pushed again under its lower
// fValue and its old entry is dropped when it comes up. The lower entry always comes up first
// (buckets are visited in ascending fValue), so the node is closed by then.
//
// A search works on a Session, a small value it keeps in a local variable rather than reaching the
// list's counters through the list object; End keeps what RefusedSpan reports.

#include <cstdint>
#include <vector>

namespace GridPathfindingSystem {

class OpenBuckets {
    struct Entry {
        int node;
        int next;  // entry below in the same bucket, -1 at the bottom
    };

public:
    // Largest window; wider step costs go to BinaryTree.
    static constexpr int MAX_BUCKETS = 4096;
    // Smallest window: one word of the bucket bitmap.
    static constexpr int MIN_BUCKETS = 64;

    class Session {
    public:
        // False (and nothing added) when the fValue is outside the window.
        bool AddNode(int node, int fValue) {
            // Unsigned difference: also refuses fValues below the window (and wrapped sums).
            const unsigned offset = static_cast<unsigned>(fValue) - static_cast<unsigned>(lowF);
            if (offset > mask) {
                refusedSpan = fValue > lowF ? fValue - lowF : 0;
                return false;
            }
            const unsigned bucket = static_cast<unsigned>(fValue) & mask;
            entries[entryCount] = {node, heads[bucket]};
            heads[bucket] = entryCount++;
            filled[bucket / 64] |= std::uint64_t{1} << (bucket % 64);
            return true;
        }
        // Counts an entry left behind: its node was added again with a lower fValue.
        void Supersede() { ++superseded; }
        // Takes the entry of smallest fValue, latest added among equal ones, and returns its node; -1
        // when no node is listed (`listedNodes` 0). Entries left behind are skipped: `isOpen(node)`
        // is false for them by the time they come up.
        template <typename IsOpen>
        int TakeSmallest(IsOpen isOpen, int listedNodes) {
            if (listedNodes == 0) return -1;
            for (;;) {
                unsigned bucket = static_cast<unsigned>(lowF) & mask;
                if (heads[bucket] < 0) {
                    // Jump to the next filled bucket; most often it is in the same word of the bitmap.
                    const std::uint64_t above = filled[bucket / 64] & (~std::uint64_t{0} << (bucket % 64));
                    lowF += above != 0 ? __builtin_ctzll(above) - static_cast<int>(bucket % 64)
                                       : DistanceToFilled(filled, mask / 64 + 1, bucket);
                    bucket = static_cast<unsigned>(lowF) & mask;
                }
                int& head = heads[bucket];
                const Entry& entry = entries[head];
                head = entry.next;
                if (head < 0) filled[bucket / 64] &= ~(std::uint64_t{1} << (bucket % 64));
                if (superseded == 0 || isOpen(entry.node)) return entry.node;
                --superseded;
            }
        }

    private:
        friend class OpenBuckets;

        int* heads;
        std::uint64_t* filled;  // one bit per bucket: its head is not -1
        Entry* entries;
        int entryCount;
        int superseded;  // entries left behind, not yet skipped
        unsigned mask;
        int lowF;  // no open node has a smaller fValue
        int refusedSpan;
    };

    // Empties the list and keeps at least `bucketCount` (a power of two) buckets; `lowestF` is a lower
    // bound of every fValue that will be added. Room for `maxEntries` additions is made once.
    Session Begin(int bucketCount, int lowestF, std::size_t maxEntries);
    // Keeps what RefusedSpan reports.
    void End(const Session& session);

    // How far outside the window the last refused fValue lay (0 when it lay below the window).
    int RefusedSpan() const { return refusedSpan; }

private:
    // Buckets from the empty `bucket` to the next filled one, going round the window (some bucket
    // is filled). The smallest window has one word, and the search jumps round it often.
    static int DistanceToFilled(const std::uint64_t* filled, unsigned words, unsigned bucket) {
        if (words == 1) return 64 - static_cast<int>(bucket) + __builtin_ctzll(filled[0]);
        return DistanceToFilledWords(filled, words, bucket);
    }
    static int DistanceToFilledWords(const std::uint64_t* filled, unsigned words, unsigned bucket);

    std::vector<int> heads;
    std::vector<std::uint64_t> filled;
    std::vector<Entry> entries;
    int refusedSpan = 0;
};

}  // namespace GridPathfindingSystem
