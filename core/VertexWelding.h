#pragma once

#include "core/VertexColumns.h"
#include "core/WeldRules.h"

#include <cstddef>
#include <cstdint>
#include <functional>

// A vertex number with a copy of its position: what the weld order sorts and hands on, so
// that most comparisons need not reach into the vertex arrays.
struct WeldKey {
    float position[3];
    uint32_t vertex;
};

// The weld comparison (core/WeldRules.h) of two vertices of a builder's vertex list, named
// by their places in it. It reads only the arrays the list keeps: an attribute without one
// is zero in every vertex, and zeros never decide a test.
class WeldComparison {
public:
    explicit WeldComparison(const VertexColumns& vertices);

    WeldKey keyOf(uint32_t vertex) const {
        const float* p = positions_ + 3 * size_t(vertex);
        return WeldKey{{p[0], p[1], p[2]}, vertex};
    }

    int compare(const WeldKey& a, const WeldKey& b) const {
        if (const int order = compareComponentsWithTolerance(a.position, b.position, 3)) {
            return order;
        }
        return compareAttributes(a.vertex, b.vertex);
    }
    bool before(const WeldKey& a, const WeldKey& b) const { return compare(a, b) < 0; }

    // The tests after the position.
    int compareAttributes(uint32_t a, uint32_t b) const;

private:
    const float* positions_;
    const float* normals_;
    const float* tangents_;
    const float* uvs_[kMaxUvSets];
    uint32_t uvSetCount_ = 0; // the kept UV sets, in set order
    const float* skinWeights_;
    const uint8_t* skinIndices_;
};

// Vertices sorted in one block with their keys at hand before the blocks are merged: 2 x 1 MB
// of keys.
constexpr size_t kWeldBlock = size_t(1) << 16;

// Hands every vertex of the list to `visit` once, a batch of keys at a time, in weld order:
// the order in which the bottom-up merge sort of core/MergeSort.h puts the vertex numbers
// 0 to n - 1 when it compares them with WeldComparison::before. The comparison is no strict
// weak ordering (tolerance bands do not chain), so that order depends on exactly which
// pairs the sort compares; this makes the same comparisons, on 4-byte numbers, in
// blockSize blocks (kMergeSortRun times a power of two) whose keys are copied out once, and
// merges the blocks all levels at a time, fetching each vertex's key only once more.
using WeldOrderVisit = std::function<void(const WeldKey* keys, size_t count)>;
void visitWeldOrder(const VertexColumns& vertices, const WeldOrderVisit& visit,
                    size_t blockSize = kWeldBlock);
