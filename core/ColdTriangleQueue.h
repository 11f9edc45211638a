#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// A triangle's place in the vertex-cache optimiser's choice as one number: the bits of its
// (positive) score above the complement of its index, so that the greater key is the higher
// score, or the same score and the earlier triangle. 0 stands for no triangle.
inline uint64_t choiceKey(uint32_t scoreBits, uint32_t triangle) {
    return uint64_t(scoreBits) << 32 | (0xFFFFFFFFu - triangle);
}
inline uint32_t keyScoreBits(uint64_t key) {
    return uint32_t(key >> 32);
}
inline uint32_t keyTriangle(uint64_t key) {
    return 0xFFFFFFFFu - uint32_t(key);
}

// How many of each distinct 32-bit value: an open-addressing table. After counting, each
// count can be turned into the next free place of that value in an array sorted by value.
class ValueCounts {
public:
    uint32_t& operator[](uint32_t value);

    // The distinct values in descending order.
    std::vector<uint32_t> valuesDescending() const;

private:
    struct Slot {
        uint32_t value = 0;
        uint32_t count = 0;
        bool used = false;
    };

    size_t slotOf(uint32_t value) const;
    void grow();

    std::vector<Slot> slots_;
    size_t used_ = 0;
};

// The vertex-cache optimiser's cold triangles (none of whose vertices is cached) by their
// choice keys, the greatest first. The triangles at the start are sorted by score once;
// triangles that turn cold again later go into a binary heap. Entries stay when their
// triangle turns hot or is emitted: the caller checks the top and pops stale ones.
class ColdTriangleQueue {
public:
    // Every triangle from 0 to numTriangles - 1, cold, with scoreBitsOf(t) the bits of
    // triangle t's score.
    template <class ScoreBitsOf> void assignInitial(uint32_t numTriangles, ScoreBitsOf scoreBitsOf) {
        ValueCounts places;
        for (uint32_t t = 0; t < numTriangles; ++t) {
            ++places[scoreBitsOf(t)];
        }
        orderBuckets(places);
        initial_.reset(new uint32_t[numTriangles]); // every place is written below
        initialCount_ = numTriangles;
        for (uint32_t t = 0; t < numTriangles; ++t) {
            initial_[places[scoreBitsOf(t)]++] = t;
        }
    }

    void push(uint64_t key);
    bool empty() const { return next_ == initialCount_ && later_.empty(); }
    uint64_t top() const;
    void pop();

private:
    // The distinct scores in descending order and where each one's triangles end; turns each
    // count in places into the first place of its score.
    void orderBuckets(ValueCounts& places);

    std::unique_ptr<uint32_t[]> initial_; // triangles by descending score, then index
    size_t initialCount_ = 0;
    std::vector<uint32_t> bucketScores_; // the distinct initial scores, descending
    std::vector<uint32_t> bucketEnds_;   // where each score's triangles end in initial_
    size_t next_ = 0;
    size_t bucket_ = 0;
    std::vector<uint64_t> later_; // a heap
};
