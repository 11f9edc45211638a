#include "core/VertexColumns.h"

#include <algorithm>
#include <cstring>

namespace {

// One push_back a value: the arrays are reserved, and a range insert costs more than the
// copy for three or four values.
template <class T> void append(std::vector<T>& array, const T* values, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        array.push_back(values[i]);
    }
}

// Moves the entries of the vertices not removed down to the front, in their order. An
// entry only ever moves to a place before its own, past every entry already moved.
template <class T>
void compact(std::vector<T>& array, size_t components, const std::vector<bool>& removed, size_t keptCount) {
    if (array.empty()) {
        return;
    }
    T* to = array.data();
    const T* from = array.data();
    for (size_t v = 0; v < removed.size(); ++v, from += components) {
        if (!removed[v]) {
            if (to != from) {
                std::copy_n(from, components, to);
            }
            to += components;
        }
    }
    array.resize(components * keptCount);
}

template <class T> bool sameValues(const std::vector<T>& array, size_t i, const T* values, size_t count) {
    return array.empty() || std::memcmp(array.data() + count * i, values, count * sizeof(T)) == 0;
}

// Corner c takes the entries of vertex sourceOf(c) <= c, from the last corner down, so
// that no entry is overwritten before it is copied.
template <class T, class SourceOf>
void spread(std::vector<T>& array, size_t components, size_t count, SourceOf sourceOf) {
    if (array.empty()) {
        return;
    }
    array.resize(components * count);
    for (size_t c = count; c-- > 0;) {
        const size_t from = sourceOf(c);
        if (from != c) {
            std::copy_n(array.data() + components * from, components, array.data() + components * c);
        }
    }
}

} // namespace

// visit(array, components per vertex, attribute bit) for every array.
template <class Visit> void VertexColumns::forEachArray(Visit visit) {
    visit(position, 3, 0u);
    visit(normal, 3, uint32_t(VertexNormals));
    for (uint32_t set = 0; set < kMaxUvSets; ++set) {
        visit(uv[set], 2, uvSetFlag(set));
    }
    visit(color, 3, uint32_t(VertexColors));
    visit(tangent, 4, uint32_t(VertexTangentsRequested));
    visit(skinWeight, 4, uint32_t(VertexSkin));
    visit(skinIndex, 4, uint32_t(VertexSkin));
}

void VertexColumns::keepOnly(uint32_t flags) {
    if (count_ == 0) {
        kept_ = flags;
    }
}

void VertexColumns::reserve(size_t count) {
    forEachArray([&](auto& array, size_t components, uint32_t attribute) {
        if (attribute == 0 || keeps(attribute)) {
            array.reserve(components * count);
        }
    });
}

void VertexColumns::push_back(const BuilderVertex& v) {
    append(position, v.position, 3);
    if (keeps(VertexNormals)) {
        append(normal, v.normal, 3);
    }
    for (uint32_t set = 0; set < kMaxUvSets; ++set) {
        if (keeps(uvSetFlag(set))) {
            append(uv[set], v.uv[set], 2);
        }
    }
    if (keeps(VertexColors)) {
        append(color, v.color, 3);
    }
    if (keeps(VertexTangentsRequested)) {
        append(tangent, v.tangent, 4);
    }
    if (keeps(VertexSkin)) {
        append(skinWeight, v.skinWeight, 4);
        append(skinIndex, v.skinIndex, 4);
    }
    ++count_;
}

bool VertexColumns::sameBits(size_t i, const BuilderVertex& v) const {
    bool same = sameValues(position, i, v.position, 3) && sameValues(normal, i, v.normal, 3) &&
                sameValues(color, i, v.color, 3) && sameValues(tangent, i, v.tangent, 4) &&
                sameValues(skinWeight, i, v.skinWeight, 4) && sameValues(skinIndex, i, v.skinIndex, 4);
    for (uint32_t set = 0; same && set < kMaxUvSets; ++set) {
        same = sameValues(uv[set], i, v.uv[set], 2);
    }
    return same;
}

void VertexColumns::spreadToCorners(const std::vector<BuilderTriangle>& triangles) {
    const size_t count = 3 * triangles.size();
    const auto sourceOf = [&triangles](size_t c) {
        const BuilderTriangle& triangle = triangles[c / 3];
        const uint32_t corners[3] = {triangle.vertex0, triangle.vertex1, triangle.vertex2};
        return size_t(corners[c % 3]);
    };
    forEachArray(
        [&](auto& array, size_t components, uint32_t) { spread(array, components, count, sourceOf); });
    count_ = count;
}

void VertexColumns::addTangents() {
    if (!keeps(VertexTangentsRequested)) {
        kept_ |= VertexTangentsRequested;
        tangent.assign(4 * count_, 0.0f);
    }
}

void VertexColumns::keepUnremoved(const std::vector<bool>& removed, size_t keptCount) {
    forEachArray(
        [&](auto& array, size_t components, uint32_t) { compact(array, components, removed, keptCount); });
    count_ = keptCount;
}
