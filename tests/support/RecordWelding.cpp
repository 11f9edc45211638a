#include "support/RecordWelding.h"

#include "core/WeldRules.h"

#include <algorithm>
#include <functional>

namespace orvex_test {

namespace {

int compareAttributes(const BuilderVertex& a, const BuilderVertex& b) {
    if (const int order = compareComponentsWithTolerance(a.normal, b.normal, 3)) {
        return order;
    }
    if (const int order = compareExactly(a.tangent[3], b.tangent[3])) {
        return order;
    }
    if (tangentsOpposed(a.tangent, b.tangent)) {
        return std::less<const BuilderVertex*>()(&a, &b) ? -1 : 1;
    }
    for (uint32_t set = 0; set < kMaxUvSets; ++set) {
        if (const int order = compareComponentsWithTolerance(a.uv[set], b.uv[set], 2)) {
            return order;
        }
    }
    if (const int order = compareComponentsWithTolerance(a.skinWeight, b.skinWeight, 4)) {
        return order;
    }
    return compareBoneIndices(a.skinIndex, b.skinIndex);
}

template <class T> void read(const std::vector<T>& array, size_t i, size_t components, T* out) {
    if (!array.empty()) {
        std::copy_n(array.data() + components * i, components, out);
    }
}

} // namespace

int compareVertices(const BuilderVertex& a, const BuilderVertex& b) {
    if (const int order = compareComponentsWithTolerance(a.position, b.position, 3)) {
        return order;
    }
    return compareAttributes(a, b);
}

BuilderVertex vertexRecord(const VertexColumns& vertices, size_t i) {
    BuilderVertex v;
    read(vertices.position, i, 3, v.position);
    read(vertices.normal, i, 3, v.normal);
    for (uint32_t set = 0; set < kMaxUvSets; ++set) {
        read(vertices.uv[set], i, 2, v.uv[set]);
    }
    read(vertices.color, i, 3, v.color);
    read(vertices.tangent, i, 4, v.tangent);
    read(vertices.skinWeight, i, 4, v.skinWeight);
    read(vertices.skinIndex, i, 4, v.skinIndex);
    return v;
}

} // namespace orvex_test
