// Benchmarks of the geometry core: the vertex-cache optimiser (beside meshoptimizer when
// it is installed), welding and the smallest enclosing sphere.

#include "core/SmallestEnclosingSphere.h"
#include "core/TriangleSet.h"
#include "core/TriangleSetBuilder.h"
#include "core/VertexCacheOptimizer.h"
#include "tests/core/TestMeshes.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#ifdef ORVEX_HAVE_MESHOPT
#include <meshoptimizer.h>
#endif

namespace {

// An index buffer divided into subsets, each reordered on its own, as the export does with
// one subset per material.
struct BenchMesh {
    std::vector<uint32_t> indices;
    uint32_t numVertices = 0;
    std::vector<TriangleSubset> subsets;
    // The same indices less their subset's first vertex: meshoptimizer numbers a subset's
    // vertices from 0, so it gets each subset's own vertex range, as ours does.
    std::vector<uint32_t> local;
};

// Splits the index buffer into `parts` runs of (nearly) equal triangle counts.
void divide(BenchMesh& mesh, uint32_t parts) {
    const size_t triangles = mesh.indices.size() / 3;
    mesh.subsets.clear();
    mesh.local = mesh.indices;
    for (uint32_t part = 0; part < parts; ++part) {
        const size_t first = 3 * (triangles * part / parts);
        const size_t end = 3 * (triangles * (part + 1) / parts);
        const auto [low, high] =
            std::minmax_element(mesh.indices.begin() + first, mesh.indices.begin() + end);
        mesh.subsets.push_back(
            TriangleSubset{*low, *high - *low + 1, uint32_t(first), uint32_t(end - first)});
        for (size_t i = first; i < end; ++i) {
            mesh.local[i] -= *low;
        }
    }
}

BenchMesh wholeMesh(std::vector<uint32_t> indices, uint32_t numVertices, uint32_t parts = 1) {
    BenchMesh mesh;
    mesh.indices = std::move(indices);
    mesh.numVertices = numVertices;
    divide(mesh, parts);
    return mesh;
}

// A grid of about `triangles` triangles, twice as wide as high (1,000,000: 1000 x 500
// quads), in row order or with its triangles shuffled.
BenchMesh makeGrid(int64_t triangles, bool shuffled, uint32_t parts = 1) {
    const auto rows = uint32_t(std::lround(std::sqrt(double(triangles) / 4.0)));
    const uint32_t columns = 2 * rows;
    std::vector<uint32_t> indices = testmeshes::grid(columns, rows);
    if (shuffled) {
        indices = testmeshes::shuffledTriangles(indices, 12345);
    }
    return wholeMesh(std::move(indices), testmeshes::gridVertexCount(columns, rows), parts);
}

// The meshes the optimiser is measured on beside the grid.
enum class MeshKind { Grid, Sphere, Subsets64, Subsets1000, Soup };

BenchMesh makeMesh(MeshKind kind) {
    switch (kind) {
    case MeshKind::Grid:
        return makeGrid(1000000, false);
    case MeshKind::Sphere: // 998,000 triangles, two poles of valence 1,000
        return wholeMesh(testmeshes::sphere(1000, 500), testmeshes::sphereVertexCount(1000, 500));
    case MeshKind::Subsets64: // the 1M grid in 64 and in 1,000 runs of rows
        return makeGrid(1000000, false, 64);
    case MeshKind::Subsets1000:
        return makeGrid(1000000, false, 1000);
    case MeshKind::Soup: // 250,000 random triangles over 125,000 vertices
        return wholeMesh(testmeshes::randomSoup(250000, 125000, 1), 125000);
    }
    return {};
}

// Average cache misses per triangle of a 64-entry least-recently-used cache.
double acmr(const std::vector<uint32_t>& indices) {
    std::vector<uint32_t> cache;
    size_t misses = 0;
    for (uint32_t v : indices) {
        auto hit = std::find(cache.begin(), cache.end(), v);
        if (hit != cache.end()) {
            cache.erase(hit);
        } else {
            ++misses;
            if (cache.size() == 64) {
                cache.pop_back();
            }
        }
        cache.insert(cache.begin(), v);
    }
    return double(misses) / double(indices.size() / 3);
}

void ours(const BenchMesh& mesh, std::vector<uint32_t>& output) {
    for (const TriangleSubset& subset : mesh.subsets) {
        reorderForVertexCache(subset.numIndices / 3, subset.firstVertex, subset.numVertices,
                              mesh.indices.data() + subset.firstIndex, output.data() + subset.firstIndex);
    }
}

void reportMesh(benchmark::State& state, const BenchMesh& mesh, const std::vector<uint32_t>& output) {
    state.counters["triangles"] = double(mesh.indices.size() / 3);
    state.counters["ACMR_in"] = acmr(mesh.indices);
    state.counters["ACMR_out"] = acmr(output);
}

// Times optimize(mesh, output) on the mesh.
template <class Optimize>
void optimizeMesh(benchmark::State& state, const BenchMesh& mesh, Optimize optimize) {
    std::vector<uint32_t> output(mesh.indices.size());
    for (auto _ : state) {
        optimize(mesh, output);
        benchmark::DoNotOptimize(output.data());
    }
    reportMesh(state, mesh, output);
}

// Grids of state.range(0) triangles.
void BM_OptimizeGrid(benchmark::State& state) {
    optimizeMesh(state, makeGrid(state.range(0), false), ours);
}
void BM_OptimizeShuffledGrid(benchmark::State& state) {
    optimizeMesh(state, makeGrid(state.range(0), true), ours);
}
BENCHMARK(BM_OptimizeGrid)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OptimizeShuffledGrid)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_OptimizeMesh(benchmark::State& state, MeshKind kind) {
    optimizeMesh(state, makeMesh(kind), ours);
}
BENCHMARK_CAPTURE(BM_OptimizeMesh, sphere, MeshKind::Sphere)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OptimizeMesh, subsets64, MeshKind::Subsets64)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OptimizeMesh, subsets1000, MeshKind::Subsets1000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OptimizeMesh, soup, MeshKind::Soup)->Unit(benchmark::kMillisecond);

#ifdef ORVEX_HAVE_MESHOPT
void meshopt(const BenchMesh& mesh, std::vector<uint32_t>& output) {
    for (const TriangleSubset& subset : mesh.subsets) {
        meshopt_optimizeVertexCache(output.data() + subset.firstIndex, mesh.local.data() + subset.firstIndex,
                                    subset.numIndices, subset.numVertices);
    }
}

// meshoptimizer's output numbered as the mesh's, for its cache misses.
std::vector<uint32_t> meshoptOutputInMeshNumbers(const BenchMesh& mesh, std::vector<uint32_t> output) {
    for (const TriangleSubset& subset : mesh.subsets) {
        for (uint32_t i = 0; i < subset.numIndices; ++i) {
            output[subset.firstIndex + i] += subset.firstVertex;
        }
    }
    return output;
}

void meshoptMesh(benchmark::State& state, const BenchMesh& mesh) {
    std::vector<uint32_t> output(mesh.indices.size());
    for (auto _ : state) {
        meshopt(mesh, output);
        benchmark::DoNotOptimize(output.data());
    }
    reportMesh(state, mesh, meshoptOutputInMeshNumbers(mesh, output));
}

void BM_MeshoptOptimizeGrid(benchmark::State& state) {
    meshoptMesh(state, makeGrid(state.range(0), false));
}
void BM_MeshoptOptimizeShuffledGrid(benchmark::State& state) {
    meshoptMesh(state, makeGrid(state.range(0), true));
}
BENCHMARK(BM_MeshoptOptimizeGrid)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MeshoptOptimizeShuffledGrid)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);

void BM_MeshoptOptimizeMesh(benchmark::State& state, MeshKind kind) {
    meshoptMesh(state, makeMesh(kind));
}
BENCHMARK_CAPTURE(BM_MeshoptOptimizeMesh, sphere, MeshKind::Sphere)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MeshoptOptimizeMesh, subsets64, MeshKind::Subsets64)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MeshoptOptimizeMesh, subsets1000, MeshKind::Subsets1000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MeshoptOptimizeMesh, soup, MeshKind::Soup)->Unit(benchmark::kMillisecond);

// Ours and meshoptimizer in turn on the same mesh, each iteration timing one call of each,
// so that both meet the same state of the process's memory. Both allocate their work memory
// inside the call, and whether it comes as fresh pages (a page fault per 4 KB) or as memory
// freed before depends on what the process did earlier: in separate benchmarks, or separate
// programs, one of the two may get reused memory and the other fresh pages. Reports the
// median of each and their ratio.
void BM_OptimizeInTurnWithMeshopt(benchmark::State& state, MeshKind kind) {
    const BenchMesh mesh = makeMesh(kind);
    std::vector<uint32_t> output(mesh.indices.size());
    std::vector<double> times[2];
    for (auto _ : state) {
        for (int which = 0; which < 2; ++which) {
            const auto start = std::chrono::steady_clock::now();
            (which == 0 ? ours : meshopt)(mesh, output);
            benchmark::DoNotOptimize(output.data());
            times[which].push_back(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
    }
    for (std::vector<double>& t : times) {
        std::sort(t.begin(), t.end());
    }
    const double oursMs = 1e3 * times[0][times[0].size() / 2];
    const double meshoptMs = 1e3 * times[1][times[1].size() / 2];
    state.counters["ours_ms"] = oursMs;
    state.counters["meshopt_ms"] = meshoptMs;
    state.counters["ratio"] = oursMs / meshoptMs;
}
BENCHMARK_CAPTURE(BM_OptimizeInTurnWithMeshopt, grid, MeshKind::Grid)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OptimizeInTurnWithMeshopt, sphere, MeshKind::Sphere)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OptimizeInTurnWithMeshopt, subsets64, MeshKind::Subsets64)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OptimizeInTurnWithMeshopt, subsets1000, MeshKind::Subsets1000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OptimizeInTurnWithMeshopt, soup, MeshKind::Soup)->Unit(benchmark::kMillisecond);
#endif

// A builder holding the corners of a grid with normals and UVs: one vertex per triangle
// corner, which welding joins where neighbouring triangles share a point, or (`shared`)
// corners of one point sharing a vertex, as mesh extraction adds them.
TriangleSetBuilder makeGridBuilder(int64_t triangles, bool shared = false) {
    const BenchMesh mesh = makeGrid(triangles, false);
    const uint32_t columns = 2 * uint32_t(std::lround(std::sqrt(double(triangles) / 4.0)));
    TriangleSetBuilder builder;
    builder.reserveTriangles(uint32_t(mesh.indices.size() / 3));
    builder.reserveCorners(mesh.indices.size(), VertexNormals | VertexUv0);
    uint32_t corners[3] = {};
    for (size_t corner = 0; corner < mesh.indices.size(); ++corner) {
        const uint32_t v = mesh.indices[corner];
        BuilderVertex vertex;
        vertex.position[0] = float(v % (columns + 1)) * 0.5f;
        vertex.position[1] = float(v / (columns + 1)) * 0.5f;
        vertex.position[2] = std::sin(vertex.position[0]) * std::cos(vertex.position[1]);
        vertex.normal[2] = 1.0f;
        vertex.uv[0][0] = vertex.position[0] / 100.0f;
        vertex.uv[0][1] = vertex.position[1] / 100.0f;
        corners[corner % 3] = shared ? builder.addCornerVertex(vertex, v) : uint32_t(corner);
        if (!shared) {
            builder.addVertex(vertex);
        }
        if (corner % 3 == 2) {
            // Two materials: the lower and the upper half of the grid.
            const uint32_t material = corner < mesh.indices.size() / 2 ? 0 : 1;
            builder.addTriangle(BuilderTriangle{corners[0], corners[1], corners[2], material});
        }
    }
    builder.setFlags(VertexNormals | VertexUv0);
    return builder;
}

void BM_WeldVertices(benchmark::State& state) {
    // state.range(0) corners: a grid of a third as many triangles; state.range(1) 1 when
    // corners share vertices.
    for (auto _ : state) {
        state.PauseTiming();
        TriangleSetBuilder builder = makeGridBuilder(state.range(0) / 3, state.range(1) != 0);
        state.ResumeTiming();
        builder.weldVertices();
        benchmark::DoNotOptimize(builder.vertices.position.data());
        state.counters["welded_vertices"] = double(builder.vertices.size());
    }
}
BENCHMARK(BM_WeldVertices)
    ->Args({1000000, 0})
    ->Args({3000000, 0})
    ->Args({3000000, 1})
    ->Unit(benchmark::kMillisecond);

void BM_SmallestEnclosingSphere(benchmark::State& state) {
    std::mt19937 random(7);
    std::normal_distribution<float> gauss(0.0f, 10.0f);
    std::vector<float> points(3 * size_t(state.range(0)));
    for (float& coordinate : points) {
        coordinate = gauss(random);
    }
    for (auto _ : state) {
        auto sphere = smallestEnclosingSphere(points.data(), uint32_t(state.range(0)));
        benchmark::DoNotOptimize(sphere->radius);
    }
}
BENCHMARK(BM_SmallestEnclosingSphere)->Arg(1000000)->Unit(benchmark::kMillisecond);

// What the shape export does to one mesh after reading it: weld, build the set, optimise
// and bound it (state.range(1) 1: with corners sharing vertices, as the export adds them).
void BM_WeldOptimizeSphere(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        TriangleSetBuilder builder = makeGridBuilder(state.range(0), state.range(1) != 0);
        state.ResumeTiming();
        builder.weldVertices();
        auto set = builder.createIndexedTriangleSet();
        set->optimize();
        auto sphere = set->boundingSphere();
        benchmark::DoNotOptimize(sphere->radius);
    }
}
BENCHMARK(BM_WeldOptimizeSphere)->Args({1000000, 0})->Args({1000000, 1})->Unit(benchmark::kMillisecond);

} // namespace
