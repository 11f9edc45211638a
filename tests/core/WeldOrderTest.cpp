// The weld order sorts vertex numbers block by block over the builder's
// attribute arrays and merges the blocks in a tree of streams, and must give
// exactly the order of the plain merge sort of the records with
// compareVertices, also where that comparison is no ordering at all.

#include "core/ExactWeld.h"
#include "core/VertexWelding.h"
#include "support/RecordWelding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <random>

namespace {

std::vector<uint32_t> plainOrder(const std::vector<BuilderVertex>& vertices) {
    std::vector<uint32_t> order(vertices.size());
    std::iota(order.begin(), order.end(), 0u);
    orvex_test::mergeSort(order, [&](uint32_t a, uint32_t b) {
        return orvex_test::compareVertices(vertices[a], vertices[b]) < 0;
    });
    return order;
}

// Corners on a coarse lattice (many exact ties), with coordinates 0.00006
// apart (chains of nearly equal values), opposed tangents, mirrored
// handedness, and UVs and skin data that split equal positions.
std::vector<BuilderVertex> awkwardCorners(size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<BuilderVertex> vertices(count);
    for (BuilderVertex& v : vertices) {
        for (float& p : v.position) {
            p = float(random() % 6) * 0.00006f;
        }
        v.normal[2] = random() % 8 == 0 ? -1.0f : 1.0f;
        v.tangent[0] = random() % 5 == 0 ? -1.0f : 1.0f;
        v.tangent[3] = random() % 7 == 0 ? -1.0f : 1.0f;
        v.uv[0][0] = float(random() % 3) * 0.00007f;
        v.skinIndex[1] = uint8_t(random() % 2);
        if (random() % 50 == 0) {
            v.position[1] = NAN;
        }
    }
    return vertices;
}

std::vector<uint32_t> weldOrder(const VertexColumns& columns, size_t blockSize) {
    std::vector<uint32_t> order;
    visitWeldOrder(
        columns,
        [&order](const WeldKey* keys, size_t count) {
            for (size_t i = 0; i < count; ++i) {
                order.push_back(keys[i].vertex);
            }
        },
        blockSize);
    return order;
}

} // namespace

TEST(WeldOrder, IsThePlainMergeSortOrderForEveryCount) {
    // Counts around the short runs; beyond one block of the default size (so
    // that the tree of merges runs as well); and small blocks, which make deep
    // trees with a run left without a partner on several levels.
    const struct {
        size_t count, blockSize;
    } cases[] = {{0, kWeldBlock},     {1, kWeldBlock},      {2, kWeldBlock},  {15, kWeldBlock},
                 {16, kWeldBlock},    {17, kWeldBlock},     {33, kWeldBlock}, {1000, kWeldBlock},
                 {70001, kWeldBlock}, {140000, kWeldBlock}, {1000, 16},       {1000, 40},
                 {4099, 64},          {70001, 512}};
    for (const auto& c : cases) {
        const std::vector<BuilderVertex> vertices = awkwardCorners(c.count, unsigned(c.count));
        VertexColumns columns;
        columns.keepOnly(VertexNormals | VertexUv0 | VertexTangentsRequested | VertexSkin);
        for (const BuilderVertex& vertex : vertices) {
            columns.push_back(vertex);
        }
        EXPECT_EQ(weldOrder(columns, c.blockSize), plainOrder(vertices))
            << c.count << " corners in blocks of " << c.blockSize;
    }
}

namespace {

// A grid of sine heights (no two positions alike, heights far closer than 1e-4), each
// vertex given twice with two normals, in shuffled order: what the radix sort and the
// ordering of equal positions must put in exact order.
std::vector<std::array<float, 4>> shuffledGrid() {
    std::vector<std::array<float, 4>> vertices;
    for (int x = 0; x < 60; ++x) {
        for (int y = 0; y < 50; ++y) {
            const float height = 0.25f * std::sin(float(x) * 0.05f) * std::cos(float(y) * 0.07f);
            for (float normal : {1.0f, -1.0f, 1.0f}) {
                vertices.push_back({float(x) * 0.01f - 0.3f, float(y) * 0.01f, height, normal});
            }
        }
    }
    std::shuffle(vertices.begin(), vertices.end(), std::mt19937(9));
    return vertices;
}

} // namespace

TEST(WeldOrder, ExactRunsOnlyWhereTheToleranceCannotTellNeighboursApart) {
    // Each case: positions with a normal's z, whether welding may do without the merge
    // sort, and how many vertices it removes then. Values closer than 1e-4 matter only
    // among vertices equal in every component before theirs.
    const struct {
        std::vector<std::array<float, 4>> vertices;
        bool exact;
        size_t removed;
    } cases[] = {
        {{{0, 0, 0, 0}, {0.0002f, 0, 0, 0}, {0, 0, 0, 0}, {0, 0.0002f, 0, 0}}, true, 1},
        {{{0, 0, 0.00001f, 0}, {1, 0, 0.00002f, 0}, {0, 1, 0.00003f, 0}}, true, 0},
        {{{-0.0f, 0, 0, 0}, {0, 0, 0, -0.0f}}, true, 1},
        {{{1, 2, 3, 0}, {INFINITY, 0, 0, 0}, {1e38f, 0, 0, 0}, {-INFINITY, 0, 0, 0}}, true, 0},
        {{{5, 0, 0, 1}, {5, 0, 0, 0.5f}, {5, 0, 0, 1}, {5, 0, 0, 0.5f}}, true, 2},
        {shuffledGrid(), true, 3000},
        {{{0, 0, 0.00001f, 0}, {0, 0, 0.00002f, 0}}, false, 0},
        {{{0, 0, 0, 0}, {1, 0, 0, 0}, {1.00005f, 0, 0, 0}}, false, 0},
        {{{2, 0, 0, 1}, {2, 0, 0, 1.00005f}}, false, 0},
        {{{0, 0, 0, 0}, {1, NAN, 0, 0}}, false, 0},
    };
    for (const auto& c : cases) {
        VertexColumns columns;
        columns.keepOnly(VertexNormals);
        for (const auto& values : c.vertices) {
            BuilderVertex vertex;
            std::copy_n(values.begin(), 3, vertex.position);
            vertex.normal[2] = values[3];
            columns.push_back(vertex);
        }
        WeldPlan plan;
        ASSERT_EQ(findExactRuns(columns, plan), c.exact) << c.vertices.size() << " vertices";
        EXPECT_EQ(plan.removedCount, c.removed);
        columns.addTangents(); // tangents are never compared exactly
        EXPECT_FALSE(findExactRuns(columns, plan));
    }
}
