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

// Read as a float again, a key gives the value it was made of (or +0 for -0, which every
// test treats as +0).
float valueOfKey(uint32_t key) {
    const uint32_t bits = (key & 0x80000000u) ? key & 0x7FFFFFFFu : ~key;
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

bool anyNaN(const std::vector<float>& values) {
    return std::any_of(values.begin(), values.end(), [](float value) { return std::isnan(value); });
}

// Whether a value that welding compares is NaN.
bool anyComparedNaN(const VertexColumns& vertices) {
    bool found = anyNaN(vertices.position) || anyNaN(vertices.normal) || anyNaN(vertices.skinWeight);
    for (const std::vector<float>& set : vertices.uv) {
        found = found || anyNaN(set);
    }
    return found;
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
    bool toldApart(const PositionKey& a, const PositionKey& b, size_t component) const {
        if (component == components_.size()) {
            return true;
        }
        const bool inKeys = component < 3;
        const float x = inKeys ? valueOfKey(a.key[component]) : components_[component].of(a.vertex);
        const float y = inKeys ? valueOfKey(b.key[component]) : components_[component].of(b.vertex);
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

// The radix sort's digits, least significant first: 11, 11 and 10 bits of each key word,
// from the last word (z) to the first (x).
constexpr int kDigitCount = 9;
constexpr uint32_t kDigitValues = 2048;

uint32_t digitOf(const PositionKey& k, int digit) {
    const int shift = 11 * (digit % 3);
    return (k.key[2 - digit / 3] >> shift) & (kDigitValues - 1);
}

// Sorts the keys by position, stably: a least-significant-digit radix sort, whose passes
// each read and write every key once, where a comparison sort would compare each about
// twenty times in an order no branch predictor follows. A digit that is the same in every
// key takes no pass.
void sortByPosition(std::vector<PositionKey>& keys) {
    std::vector<uint32_t> counts(kDigitCount * kDigitValues, 0);
    for (const PositionKey& k : keys) {
        for (int d = 0; d < kDigitCount; ++d) {
            ++counts[d * kDigitValues + digitOf(k, d)];
        }
    }
    std::vector<PositionKey> other(keys.size());
    for (int d = 0; d < kDigitCount; ++d) {
        uint32_t* places = &counts[d * kDigitValues];
        if (places[digitOf(keys.front(), d)] == keys.size()) {
            continue;
        }
        uint32_t next = 0;
        for (uint32_t value = 0; value < kDigitValues; ++value) {
            const uint32_t count = places[value];
            places[value] = next;
            next += count;
        }
        for (const PositionKey& k : keys) {
            other[places[digitOf(k, d)]++] = k;
        }
        keys.swap(other);
    }
}

// The vertices in strict exact order: by position, then (for equal positions, already in
// list order) by the other components and their places in the list.
std::vector<PositionKey> exactlySorted(const ExactOrder& order, size_t n) {
    std::vector<PositionKey> keys;
    keys.reserve(n);
    for (uint32_t v = 0; v < n; ++v) {
        keys.push_back(order.positionKey(v));
    }
    sortByPosition(keys);
    const auto samePosition = [](const PositionKey& a, const PositionKey& b) {
        return std::equal(a.key, a.key + 3, b.key);
    };
    for (auto run = keys.begin(); run != keys.end();) {
        auto end = run + 1;
        while (end != keys.end() && samePosition(*run, *end)) {
            ++end;
        }
        if (end - run > 1) {
            std::sort(run, end,
                      [&order](const PositionKey& a, const PositionKey& b) { return order.before(a, b); });
        }
        run = end;
    }
    return keys;
}

} // namespace

bool findExactRuns(const VertexColumns& vertices, WeldPlan& plan) {
    const size_t n = vertices.size();
    const ExactOrder order(vertices);
    if (!vertices.tangent.empty() || anyComparedNaN(vertices)) {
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
            if (!order.toldApart(keys[i - 1], keys[i], difference)) {
                return false;
            }
        }
        head = vertex;
        runs.newNumber[vertex] = vertex;
    }
    plan = std::move(runs);
    return true;
}
