#pragma once

// The steps of the bottom-up merge sort that puts welding's vertices in order. Its loop
// bounds depend only on the item count, never on the comparator's answers, so a comparison
// that is no strict weak ordering (as welding's is not) still gives a permutation of the
// items; and the order it gives depends on exactly which pairs it compares, so whatever
// sorts vertices for welding must compare the pairs these steps compare, in their order.
// The sort: insertion sorts of runs of kMergeSortRun items from the front, then merge
// levels of doubling width.

#include <algorithm>
#include <cstddef>

// Length of the runs sorted by insertion before the merges.
constexpr size_t kMergeSortRun = 16;

// The insertion sort of one short run.
template <class T, class Before> void insertionSortRun(T* run, size_t count, Before before) {
    for (size_t i = 1; i < count; ++i) {
        T item = run[i];
        size_t j = i;
        while (j > 0 && before(item, run[j - 1])) {
            run[j] = run[j - 1];
            --j;
        }
        run[j] = item;
    }
}

// One merge: the second run's head goes first only when it orders before the first run's
// head; once either run is empty the other follows as it stands.
template <class T, class Before>
T* mergeRuns(const T* first, const T* firstEnd, const T* second, const T* secondEnd, T* out, Before before) {
    while (first != firstEnd && second != secondEnd) {
        *out++ = before(*second, *first) ? *second++ : *first++;
    }
    out = std::copy(first, firstEnd, out);
    return std::copy(second, secondEnd, out);
}

// The merges of a bottom-up merge sort of n items whose runs of `width` items are sorted:
// level by level, doubling the width, merge(left, middle, right) for every pair of
// neighbouring runs, then endLevel().
template <class Merge, class EndLevel>
void forEachMerge(size_t n, size_t width, Merge merge, EndLevel endLevel) {
    for (; width < n; width *= 2) {
        for (size_t left = 0; left < n; left += 2 * width) {
            merge(left, std::min(left + width, n), std::min(left + 2 * width, n));
        }
        endLevel();
    }
}
