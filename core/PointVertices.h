#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

// The vertices added for each mesh point, newest first, so that a corner can look for a
// vertex of its point to share. Only the newest few of a point are looked at: a point of
// many distinct corners (the middle of a wide fan) would otherwise be searched through
// for every corner, and a vertex not found is only added once more, which welding undoes.
class PointVertices {
public:
    static constexpr uint32_t kNone = 0xFFFFFFFFu;
    static constexpr int kLookedAt = 8;

    // The newest of the point's vertices for which same(vertex) holds, or kNone.
    template <class Same> uint32_t find(uint32_t point, Same same) const {
        uint32_t vertex = point < newest_.size() ? newest_[point] : kNone;
        for (int looked = 0; vertex != kNone && looked < kLookedAt; ++looked, vertex = older_[vertex]) {
            if (same(vertex)) {
                return vertex;
            }
        }
        return kNone;
    }

    // Records a new vertex of the point; vertices are numbered 0, 1, 2 ... as added.
    void add(uint32_t point, uint32_t vertex) {
        if (point >= newest_.size()) {
            newest_.resize(std::max(size_t(point) + 1, 2 * newest_.size()), kNone);
        }
        older_.resize(size_t(vertex) + 1, kNone);
        older_[vertex] = newest_[point];
        newest_[point] = vertex;
    }

    void clear() {
        std::vector<uint32_t>().swap(newest_);
        std::vector<uint32_t>().swap(older_);
    }

private:
    std::vector<uint32_t> newest_; // per point
    std::vector<uint32_t> older_;  // per vertex: the point's vertex added before it
};
