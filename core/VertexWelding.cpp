#include "core/VertexWelding.h"
#include "core/ExactWeld.h"
#include "core/TriangleSetBuilder.h"
#include "core/WeldPlan.h"

#include <algorithm>
#include <vector>

namespace {

template <class T> const T* arrayOrNull(const std::vector<T>& array) {
    return array.empty() ? nullptr : array.data();
}

// Walks the vertices in weld order in runs of vertices equal to their head: membership is
// decided against the head, never against the previous member. Members are removed and
// point to their head; a run's tangent directions are summed into its head.
class RunWalk {
public:
    RunWalk(const VertexColumns& vertices, float* tangents, WeldPlan& plan)
        : comparison_(vertices), tangents_(tangents), plan_(plan) {}

    void visit(const WeldKey& key) {
        if (started_ && comparison_.compare(head_, key) == 0) {
            join(key.vertex);
            return;
        }
        finishRun();
        startRun(key);
    }

    void finishRun() {
        if (started_ && tangents_) {
            std::copy_n(sum_, 3, tangents_ + 4 * size_t(head_.vertex));
        }
    }

private:
    void startRun(const WeldKey& key) {
        started_ = true;
        head_ = key;
        plan_.newNumber[key.vertex] = key.vertex;
        if (tangents_) {
            std::copy_n(tangents_ + 4 * size_t(key.vertex), 3, sum_);
        }
    }

    void join(uint32_t member) {
        plan_.join(member, head_.vertex);
        if (tangents_) {
            for (size_t c = 0; c < 3; ++c) {
                sum_[c] += tangents_[4 * size_t(member) + c];
            }
        }
    }

    const WeldComparison comparison_;
    float* tangents_;
    WeldPlan& plan_;
    bool started_ = false;
    WeldKey head_{};
    float sum_[3] = {};
};

// Decides every vertex's run and sums the runs' tangents.
void findRuns(VertexColumns& vertices, WeldPlan& plan) {
    float* tangents = vertices.tangent.empty() ? nullptr : vertices.tangent.data();
    RunWalk walk(vertices, tangents, plan);
    visitWeldOrder(vertices, [&walk](const WeldKey* keys, size_t count) {
        for (size_t i = 0; i < count; ++i) {
            walk.visit(keys[i]);
        }
    });
    walk.finishRun();
}

// A kept vertex moves down by the number of removed vertices before it; a removed one
// takes the number of its head (which may come after it in the list).
void numberKeptVertices(WeldPlan& plan) {
    const size_t n = plan.newNumber.size();
    uint32_t kept = 0;
    for (size_t i = 0; i < n; ++i) {
        if (!plan.removed[i]) {
            plan.newNumber[i] = kept++;
        }
    }
    for (size_t i = 0; i < n; ++i) {
        if (plan.removed[i]) {
            plan.newNumber[i] = plan.newNumber[plan.newNumber[i]];
        }
    }
}

void renumberCorners(std::vector<BuilderTriangle>& triangles, const std::vector<uint32_t>& newNumber) {
    for (BuilderTriangle& triangle : triangles) {
        for (uint32_t* corner : {&triangle.vertex0, &triangle.vertex1, &triangle.vertex2}) {
            *corner = newNumber[*corner];
        }
    }
}

} // namespace

WeldComparison::WeldComparison(const VertexColumns& vertices)
    : positions_(vertices.position.data()), normals_(arrayOrNull(vertices.normal)),
      tangents_(arrayOrNull(vertices.tangent)), uvs_{}, skinWeights_(arrayOrNull(vertices.skinWeight)),
      skinIndices_(arrayOrNull(vertices.skinIndex)) {
    for (const std::vector<float>& set : vertices.uv) {
        if (!set.empty()) {
            uvs_[uvSetCount_++] = set.data();
        }
    }
}

int WeldComparison::compareAttributes(uint32_t a, uint32_t b) const {
    const size_t ia = a;
    const size_t ib = b;
    if (normals_) {
        if (const int order = compareComponentsWithTolerance(normals_ + 3 * ia, normals_ + 3 * ib, 3)) {
            return order;
        }
    }
    if (tangents_) {
        const float* ta = tangents_ + 4 * ia;
        const float* tb = tangents_ + 4 * ib;
        if (const int order = compareExactly(ta[3], tb[3])) {
            return order;
        }
        if (tangentsOpposed(ta, tb)) {
            return a < b ? -1 : 1;
        }
    }
    for (uint32_t set = 0; set < uvSetCount_; ++set) {
        if (const int order = compareComponentsWithTolerance(uvs_[set] + 2 * ia, uvs_[set] + 2 * ib, 2)) {
            return order;
        }
    }
    if (skinWeights_) {
        if (const int order =
                compareComponentsWithTolerance(skinWeights_ + 4 * ia, skinWeights_ + 4 * ib, 4)) {
            return order;
        }
        return compareBoneIndices(skinIndices_ + 4 * ia, skinIndices_ + 4 * ib);
    }
    return 0;
}

void TriangleSetBuilder::weldVertices() {
    if (vertices.size() == 0) {
        return;
    }
    // Only a list whose vertices serve several corners is sorted exactly: one of a vertex
    // per corner holds most vertices several times over, and ordering every copy exactly
    // costs more than the merge sort does (BM_WeldVertices on 3,000,000 corners of a grid:
    // 323 ms against 218 ms).
    WeldPlan plan;
    if (!shared_ || !findExactRuns(vertices, plan)) {
        spreadSharedVertices();
        plan = WeldPlan(vertices.size());
        findRuns(vertices, plan);
    }
    pointVertices_.clear();
    numberKeptVertices(plan);
    renumberCorners(triangles, plan.newNumber);
    const size_t keptCount = vertices.size() - plan.removedCount;
    std::vector<uint32_t>().swap(plan.newNumber); // gone before the vertices close up
    vertices.keepUnremoved(plan.removed, keptCount);
}
