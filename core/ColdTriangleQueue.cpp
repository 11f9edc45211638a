#include "core/ColdTriangleQueue.h"

#include <algorithm>

uint32_t& ValueCounts::operator[](uint32_t value) {
    if (2 * (used_ + 1) > slots_.size()) {
        grow();
    }
    const size_t i = slotOf(value);
    if (!slots_[i].used) {
        slots_[i] = Slot{value, 0, true};
        ++used_;
    }
    return slots_[i].count;
}

std::vector<uint32_t> ValueCounts::valuesDescending() const {
    std::vector<uint32_t> values;
    for (const Slot& slot : slots_) {
        if (slot.used) {
            values.push_back(slot.value);
        }
    }
    std::sort(values.rbegin(), values.rend());
    return values;
}

size_t ValueCounts::slotOf(uint32_t value) const {
    const size_t mask = slots_.size() - 1;
    size_t i = (value * 0x9E3779B1u) & mask;
    while (slots_[i].used && slots_[i].value != value) {
        i = (i + 1) & mask;
    }
    return i;
}

void ValueCounts::grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(std::max<size_t>(64, 2 * old.size()), Slot{});
    for (const Slot& slot : old) {
        if (slot.used) {
            slots_[slotOf(slot.value)] = slot;
        }
    }
}

void ColdTriangleQueue::orderBuckets(ValueCounts& places) {
    bucketScores_ = places.valuesDescending();
    bucketEnds_.clear();
    uint32_t offset = 0;
    for (uint32_t score : bucketScores_) {
        uint32_t& count = places[score];
        offset += count;
        bucketEnds_.push_back(offset);
        count = offset - count;
    }
    next_ = 0;
    bucket_ = 0;
    later_.clear();
}

void ColdTriangleQueue::push(uint64_t key) {
    later_.push_back(key);
    std::push_heap(later_.begin(), later_.end());
}

uint64_t ColdTriangleQueue::top() const {
    if (next_ == initialCount_) {
        return later_.front();
    }
    const uint64_t first = choiceKey(bucketScores_[bucket_], initial_[next_]);
    return later_.empty() ? first : std::max(first, later_.front());
}

void ColdTriangleQueue::pop() {
    if (next_ < initialCount_ && (later_.empty() || top() != later_.front())) {
        if (++next_ == bucketEnds_[bucket_] && next_ < initialCount_) {
            ++bucket_;
        }
        return;
    }
    std::pop_heap(later_.begin(), later_.end());
    later_.pop_back();
}
