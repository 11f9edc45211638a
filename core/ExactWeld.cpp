#include "core/ExactWeld.h"
#include "core/WeldRules.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// A float's place in the exact order as an unsigned number: -0 and +0 take the same.
uint32_t exactKey(float x) {
    uint32_t bits = 0;
    const float value = x == 0.0f ? 0.0f : x;
    std::memcpy(&bits, &value, sizeof bits);
    return (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;
}

// One compared component of every vertex: values[stride * vertex].
struct Component {
    const float* values;
    size_t stride;

    float of(uint32_t vertex) const { return values[stride * vertex]; }
};

// A vertex's position as exact keys, which decide most comparisons without a second look
// into the arrays.
struct PositionKey {
    uint32_t key[3];
    uint32_t vertex;
};

// The components welding compares, in its order, with the position's three first.
class ExactOrder {
public:
    explicit ExactOrder(const VertexColumns& vertices) : bones_(nullptr) {
        addComponents(vertices.position, 3);
        addComponents(vertices.normal, 3);
        for (const std::vector<float>& set : vertices.uv) {
            addComponents(set, 2);
        }
        addComponents(vertices.skinWeight, 4);
        if (!vertices.skinIndex.empty()) {
            bones_ = vertices.skinIndex.data();
        }
    }

    bool anyNaN(size_t n) const {
        for (const Component& component : components_) {
            for (size_t v = 0; v < n; ++v) {
                if (std::isnan(component.of(uint32_t(v)))) {
                    return true;
                }
            }
        }
        return false;
    }

    PositionKey positionKey(uint32_t vertex) const {
        return PositionKey{{exactKey(components_[0].of(vertex)), exactKey(components_[1].of(vertex)),
                            exactKey(components_[2].of(vertex))},
                           vertex};
    }

    // The first component in which the two vertices differ exactly: its number (the
    // bone indices count as one, after the floats), or kNone.
    size_t firstDifference(const PositionKey& a, const PositionKey& b) const {
        for (size_t c = 0; c < 3; ++c) {
            if (a.key[c] != b.key[c]) {
                return c;
            }
        }
        for (size_t c = 3; c < components_.size(); ++c) {
            if (exactKey(components_[c].of(a.vertex)) != exactKey(components_[c].of(b.vertex))) {
                return c;
            }
        }
        if (bones_ && std::memcmp(bones(a.vertex), bones(b.vertex), 4) != 0) {
            return components_.size();
        }
        return kNone;
    }

    // Strict exact order, ties broken by the vertices' places in the list.
    bool before(const PositionKey& a, const PositionKey& b) const {
        const size_t c = firstDifference(a, b);
        if (c == kNone) {
            return a.vertex < b.vertex;
        }
        if (c < 3) {
            return a.key[c] < b.key[c];
        }
        if (c < components_.size()) {
            return exactKey(components_[c].of(a.vertex)) < exactKey(components_[c].of(b.vertex));
        }
        return std::memcmp(bones(a.vertex), bones(b.vertex), 4) < 0;
    }

    // Whether the tolerance test tells a from b, both ways, in the component in which
    // they first differ; bone indices are compared exactly.
    bool toldApart(uint32_t a, uint32_t b, size_t component) const {
        if (component == components_.size()) {
            return true;
        }
        const float x = components_[component].of(a);
        const float y = components_[component].of(b);
        return compareWithTolerance(x, y) < 0 && compareWithTolerance(y, x) > 0;
    }

    static constexpr size_t kNone = ~size_t(0);

private:
    void addComponents(const std::vector<float>& array, size_t stride) {
        if (!array.empty()) {
            for (size_t c = 0; c < stride; ++c) {
                components_.push_back(Component{array.data() + c, stride});
            }
        }
    }

    const uint8_t* bones(uint32_t vertex) const { return bones_ + 4 * size_t(vertex); }

    std::vector<Component> components_;
    const uint8_t* bones_;
};

std::vector<PositionKey> exactlySorted(const ExactOrder& order, size_t n) {
    std::vector<PositionKey> keys;
    keys.reserve(n);
    for (uint32_t v = 0; v < n; ++v) {
        keys.push_back(order.positionKey(v));
    }
    std::sort(keys.begin(), keys.end(),
              [&order](const PositionKey& a, const PositionKey& b) { return order.before(a, b); });
    return keys;
}

} // namespace

bool findExactRuns(const VertexColumns& vertices, WeldPlan& plan) {
    const size_t n = vertices.size();
    const ExactOrder order(vertices);
    if (!vertices.tangent.empty() || order.anyNaN(n)) {
        return false;
    }
    const std::vector<PositionKey> keys = exactlySorted(order, n);
    WeldPlan runs(n);
    uint32_t head = 0;
    for (size_t i = 0; i < n; ++i) {
        const uint32_t vertex = keys[i].vertex;
        if (i > 0) {
            const size_t difference = order.firstDifference(keys[i - 1], keys[i]);
            if (difference == ExactOrder::kNone) {
                runs.join(vertex, head);
                continue;
            }
            if (!order.toldApart(keys[i - 1].vertex, vertex, difference)) {
                return false;
            }
        }
        head = vertex;
        runs.newNumber[vertex] = vertex;
    }
    plan = std::move(runs);
    return true;
}
