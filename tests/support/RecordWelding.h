#pragma once
// Welding's order on whole BuilderVertex records, for tests to check the builder's
// column-wise welding against: the weld comparison of two records, the plain merge sort
// that orders vertices with it, and a builder vertex read back as a record.

#include "core/BuilderVertex.h"
#include "core/MergeSort.h"
#include "core/VertexColumns.h"

#include <memory>
#include <vector>

namespace orvex_test {

// -1, 0 or +1 by the tests of core/WeldRules.h in their order, with every field of the two
// records compared. Opposed tangents order by the records' addresses, which stand for their
// places in one vertex list.
int compareVertices(const BuilderVertex& a, const BuilderVertex& b);

// The bottom-up merge sort of core/MergeSort.h on a whole list, level by level through a
// second array.
template <class T, class Before> void mergeSort(std::vector<T>& items, Before before) {
    const size_t n = items.size();
    for (size_t start = 0; start < n; start += kMergeSortRun) {
        insertionSortRun(items.data() + start, std::min(kMergeSortRun, n - start), before);
    }
    std::vector<T> buffer(n);
    T* from = items.data();
    T* to = buffer.data();
    forEachMerge(
        n, kMergeSortRun,
        [&](size_t left, size_t middle, size_t right) {
            mergeRuns(from + left, from + middle, from + middle, from + right, to + left, before);
        },
        [&] { std::swap(from, to); });
    if (from != items.data()) {
        std::copy_n(from, n, items.data());
    }
}

// Vertex i of a builder's list as a record, zero in every attribute the list does not keep.
BuilderVertex vertexRecord(const VertexColumns& vertices, size_t i);

} // namespace orvex_test
