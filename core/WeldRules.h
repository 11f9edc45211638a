#pragma once

#include <cstdint>

// The tests that decide whether two builder vertices weld, one attribute at a time. Each
// returns -1 when the first value orders before the second, +1 after, and 0 when they count
// as equal. Welding asks them in this order: position, normal, handedness, tangent
// direction, UV sets 0 to 3, skin weights, bone indices; the first that is not 0 decides.
// Colour is never compared.

// Values within 1e-4 of each other are equal, so a NaN is equal to everything. The bounds
// y - 1e-4 and y + 1e-4 are computed in single precision.
inline int compareWithTolerance(float x, float y) {
    constexpr float kWeldTolerance = 1e-4f;
    const float below = y - kWeldTolerance;
    const float above = y + kWeldTolerance;
    if (x < below) {
        return -1;
    }
    return x > above ? 1 : 0;
}

// compareWithTolerance on `count` component pairs, in order.
inline int compareComponentsWithTolerance(const float* a, const float* b, int count) {
    for (int i = 0; i < count; ++i) {
        if (const int order = compareWithTolerance(a[i], b[i])) {
            return order;
        }
    }
    return 0;
}

// Handedness and bone indices must match exactly. Two handednesses that differ with a NaN
// among them order as +1.
template <class T> int compareExactly(T x, T y) {
    if (x == y) {
        return 0;
    }
    return x < y ? -1 : 1;
}

// Bone indices, compared as unsigned bytes in slot order.
inline int compareBoneIndices(const uint8_t* a, const uint8_t* b) {
    for (int i = 0; i < 4; ++i) {
        if (const int order = compareExactly(a[i], b[i])) {
            return order;
        }
    }
    return 0;
}

// Tangent directions that point away from each other (a negative dot product in single
// precision) never weld; all-zero or NaN directions never separate two vertices. Such a
// pair orders by the vertices' places in the builder's list.
inline bool tangentsOpposed(const float* a, const float* b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2] < 0.0f;
}
