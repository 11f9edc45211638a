#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// What welding decides for each vertex: the head of the run of equal vertices it belongs
// to (itself when it heads one), then its number after welding.
struct WeldPlan {
    explicit WeldPlan(size_t n = 0) : newNumber(n), removed(n, false) {}

    // Puts `member` in the run that `head` heads.
    void join(uint32_t member, uint32_t head) {
        newNumber[member] = head;
        removed[member] = true;
        ++removedCount;
    }

    std::vector<uint32_t> newNumber;
    std::vector<bool> removed; // a bit each: a big mesh has millions of corners
    size_t removedCount = 0;
};
