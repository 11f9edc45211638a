#pragma once

#include <cstdint>

// One triangle corner as mesh extraction hands it to the TriangleSetBuilder. Every field
// starts at zero; fields whose feature is off stay zero. core/WeldRules.h says which fields
// decide whether two corners weld.
struct BuilderVertex {
    float position[3] = {};
    float uv[4][2] = {}; // UV sets 0 to 3, u then v
    float normal[3] = {};
    float color[3] = {};   // red, green, blue
    float tangent[4] = {}; // direction x, y, z, then the handedness (+1 or -1; 0 before tangents exist)
    float skinWeight[4] = {};
    uint8_t skinIndex[4] = {}; // bone indices, paired with skinWeight by position
};

// One triangle: three positions in the builder's vertex list, in corner order, and the
// mesh-local material index.
struct BuilderTriangle {
    uint32_t vertex0 = 0;
    uint32_t vertex1 = 0;
    uint32_t vertex2 = 0;
    uint32_t material = 0;
};
