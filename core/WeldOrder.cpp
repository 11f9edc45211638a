// The order in which welding visits the vertices, as core/MergeSort.h's bottom-up merge sort
// gives it. The sort runs on 4-byte vertex numbers: a copy of each position beside its
// number would spare the comparisons most reads of the vertex arrays, but for a big mesh it
// costs as much memory as the positions themselves. Instead the keys are copied out a
// block at a time, where the merges need them.
//
// The merges narrower than a block run inside each block on its keys. The wider ones form
// a tree over the sorted blocks whose nodes each merge their two children's streams a batch
// at a time, so that every level of the sort runs at once: each key is fetched once more,
// when its block's stream reads it, and passes up the tree in small buffers rather than
// through a whole array per level. Every node compares exactly the pairs that its merge in
// the plain sort compares, so the order is the same.

#include "core/MergeSort.h"
#include "core/VertexWelding.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Keys a node holds at a time: a few kilobytes, so that the whole tree stays in the cache.
constexpr size_t kBatch = 256;

// Runs the sort's insertion sorts and its merges narrower than `count` on the numbers of
// one block, exactly as the sort runs them on the whole list, in two buffers of a block of
// keys each. The block's numbers come out sorted.
void sortBlock(const WeldComparison& comparison, uint32_t* numbers, size_t count, WeldKey* from,
               WeldKey* to) {
    for (size_t i = 0; i < count; ++i) {
        from[i] = comparison.keyOf(numbers[i]);
    }
    const auto before = [&comparison](const WeldKey& a, const WeldKey& b) { return comparison.before(a, b); };
    for (size_t start = 0; start < count; start += kMergeSortRun) {
        insertionSortRun(from + start, std::min(kMergeSortRun, count - start), before);
    }
    forEachMerge(
        count, kMergeSortRun,
        [&](size_t left, size_t middle, size_t right) {
            mergeRuns(from + left, from + middle, from + middle, from + right, to + left, before);
        },
        [&] { std::swap(from, to); });
    for (size_t i = 0; i < count; ++i) {
        numbers[i] = from[i].vertex;
    }
}

// A stream of keys in order: a sorted block read from its numbers (a leaf), or the merge
// of two streams. Each refill makes the next batch.
class KeyStream {
public:
    KeyStream(const WeldComparison& comparison, const uint32_t* begin, const uint32_t* end)
        : comparison_(comparison), next_(begin), end_(end) {}
    KeyStream(const WeldComparison& comparison, KeyStream& first, KeyStream& second)
        : comparison_(comparison), first_(&first), second_(&second) {}

    // False once the stream has given every key.
    bool ready() {
        if (at_ == count_) {
            refill();
        }
        return at_ < count_;
    }
    const WeldKey* keys() const { return batch_ + at_; }
    size_t available() const { return count_ - at_; }
    void take(size_t count) { at_ += count; }

private:
    void refill() {
        at_ = 0;
        count_ = 0;
        if (first_ == nullptr) {
            readBlock();
        } else {
            merge();
        }
    }

    // Keys fetched in one short loop, where their scattered reads overlap.
    void readBlock() {
        count_ = std::min(kBatch, size_t(end_ - next_));
        for (size_t i = 0; i < count_; ++i) {
            batch_[i] = comparison_.keyOf(next_[i]);
        }
        next_ += count_;
    }

    void merge() {
        while (count_ < kBatch) {
            const bool fromFirst = first_->ready();
            const bool fromSecond = second_->ready();
            if (fromFirst && fromSecond) {
                mergeHeads();
            } else if (fromFirst || fromSecond) {
                follow(fromFirst ? *first_ : *second_);
            } else {
                return;
            }
        }
    }

    // Until this batch is full or either stream's batch is used up.
    void mergeHeads() {
        const WeldKey* first = first_->keys();
        const WeldKey* firstEnd = first + first_->available();
        const WeldKey* second = second_->keys();
        const WeldKey* secondEnd = second + second_->available();
        WeldKey* out = batch_ + count_;
        WeldKey* const outEnd = batch_ + kBatch;
        while (out != outEnd && first != firstEnd && second != secondEnd) {
            *out++ = comparison_.before(*second, *first) ? *second++ : *first++;
        }
        first_->take(size_t(first - first_->keys()));
        second_->take(size_t(second - second_->keys()));
        count_ = size_t(out - batch_);
    }

    // The other stream is done: this one's keys follow in their order.
    void follow(KeyStream& from) {
        const size_t count = std::min(kBatch - count_, from.available());
        std::copy_n(from.keys(), count, batch_ + count_);
        count_ += count;
        from.take(count);
    }

    const WeldComparison& comparison_;
    const uint32_t* next_ = nullptr;
    const uint32_t* end_ = nullptr;
    KeyStream* first_ = nullptr;
    KeyStream* second_ = nullptr;
    WeldKey batch_[kBatch];
    size_t at_ = 0;
    size_t count_ = 0;
};

// The sort's merge levels over the sorted blocks: at each level, neighbouring runs pair
// up from the front, and a last run without a partner goes up as it is.
KeyStream& buildMergeTree(const WeldComparison& comparison, const std::vector<uint32_t>& numbers,
                          size_t block, std::vector<std::unique_ptr<KeyStream>>& streams) {
    std::vector<KeyStream*> level;
    for (size_t begin = 0; begin < numbers.size(); begin += block) {
        const size_t end = std::min(begin + block, numbers.size());
        streams.push_back(std::make_unique<KeyStream>(comparison, &numbers[begin], numbers.data() + end));
        level.push_back(streams.back().get());
    }
    while (level.size() > 1) {
        std::vector<KeyStream*> up;
        for (size_t i = 0; i < level.size(); i += 2) {
            if (i + 1 == level.size()) {
                up.push_back(level[i]);
                continue;
            }
            streams.push_back(std::make_unique<KeyStream>(comparison, *level[i], *level[i + 1]));
            up.push_back(streams.back().get());
        }
        level.swap(up);
    }
    return *level.front();
}

// The sort's block phase on every block of the vertex numbers 0 to n - 1.
std::vector<uint32_t> sortedBlocks(const WeldComparison& comparison, size_t n, size_t block) {
    std::vector<uint32_t> numbers;
    numbers.reserve(n);
    for (uint32_t v = 0; v < n; ++v) {
        numbers.push_back(v);
    }
    const size_t half = std::min(block, n);
    const std::unique_ptr<WeldKey[]> scratch(new WeldKey[2 * half]);
    for (size_t begin = 0; begin < n; begin += block) {
        sortBlock(comparison, &numbers[begin], std::min(block, n - begin), scratch.get(),
                  scratch.get() + half);
    }
    return numbers;
}

} // namespace

void visitWeldOrder(const VertexColumns& vertices, const WeldOrderVisit& visit, size_t blockSize) {
    const size_t n = vertices.size();
    if (n == 0) {
        return;
    }
    // Blocks must hold whole levels of the sort's merges: kMergeSortRun times a power of two.
    size_t block = kMergeSortRun;
    while (2 * block <= blockSize) {
        block *= 2;
    }
    const WeldComparison comparison(vertices);
    const std::vector<uint32_t> numbers = sortedBlocks(comparison, n, block);
    std::vector<std::unique_ptr<KeyStream>> streams;
    KeyStream& root = buildMergeTree(comparison, numbers, block, streams);
    while (root.ready()) {
        visit(root.keys(), root.available());
        root.take(root.available());
    }
}
