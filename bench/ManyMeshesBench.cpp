// Scenes of many small meshes and of many transforms below one parent: the
// host's per-node queries (shading groups, connections, paths, siblings)
// must cost the same for the last node as for the first, so each benchmark
// runs at three sizes and fits the complexity.
//
//   build/bin/orvex-bench --benchmark_filter='ManyMeshes|Transforms'
//   ORVEX_BENCH_SCENE_DIR=/tmp/many build/bin/orvex-bench --benchmark_filter=ManyMeshesRead
//       (also writes each scene to /tmp/many, for bench/compare-many-meshes.sh)

#include "BenchDirectory.h"
#include "InProcessExport.h"

#include <orvex_host/Session.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

const int kMaterials = 4;

// N transforms, each with a mesh of two triangles, shaded by one of four
// lambert materials through its whole instance, written as the host writes
// them.
std::string manyMeshesScene(int count) {
    std::string text = "//Maya ASCII 2014 scene\nrequires maya \"2014\";\n"
                       "currentUnit -l centimeter -a degree -t film;\n";
    for (int m = 0; m < kMaterials; ++m) {
        const std::string material = "mat" + std::to_string(m);
        text += "createNode lambert -n \"" + material + "\";\n";
        text += "createNode shadingEngine -n \"" + material +
                "SG\";\n\tsetAttr \".ihi\" 0;\n\tsetAttr \".ro\" yes;\n";
    }
    for (int i = 0; i < count; ++i) {
        const std::string piece = "piece" + std::to_string(i);
        text += "createNode transform -n \"" + piece + "\";\n";
        text += "\tsetAttr \".t\" -type \"double3\" " + std::to_string(i % 100) + " 0 " +
                std::to_string(i / 100) + " ;\n";
        text += "createNode mesh -n \"" + piece + "Shape\" -p \"" + piece + "\";\n";
        text += "\tsetAttr -k off \".v\";\n"
                "\tsetAttr -s 4 \".vt[0:3]\"  -0.5 0 0.5 0.5 0 0.5 -0.5 0 -0.5 0.5 0 -0.5;\n"
                "\tsetAttr -s 5 \".ed[0:4]\"  0 1 0 0 2 0 1 3 0 2 3 0 1 2 1;\n"
                "\tsetAttr -s 2 -ch 6 \".fc[0:1]\" -type \"polyFaces\" \n"
                "\t\tf 3 0 4 -2\n\t\tmu 0 3 0 1 2\n\t\tf 3 -5 2 -4\n\t\tmu 0 3 2 1 3;\n";
    }
    for (int m = 0; m < kMaterials; ++m) {
        const std::string material = "mat" + std::to_string(m);
        text += "connectAttr \"" + material + ".oc\" \"" + material + "SG.ss\";\n";
    }
    for (int i = 0; i < count; ++i) {
        text += "connectAttr \"piece" + std::to_string(i) + "Shape.iog\" \"mat" +
                std::to_string(i % kMaterials) + "SG.dsm\" -na;\n";
    }
    return text;
}

// N transforms below one parent, or the same N at the top level.
std::string manyTransformsScene(int count, bool underOneParent) {
    std::string text = underOneParent ? "createNode transform -n \"root\";\n" : "";
    const std::string parent = underOneParent ? " -p \"root\"" : "";
    for (int i = 0; i < count; ++i) {
        text += "createNode transform -n \"child" + std::to_string(i) + "\"" + parent + ";\n";
    }
    return text;
}

// With ORVEX_BENCH_SCENE_DIR set, the scene is also written there.
void keepScene(const std::string& text, const std::string& fileName) {
    const char* dir = std::getenv("ORVEX_BENCH_SCENE_DIR");
    if (dir && *dir) {
        std::ofstream(std::string(dir) + "/" + fileName, std::ios::binary) << text;
    }
}

bool openText(benchmark::State& state, const std::string& text) {
    std::string error;
    if (!orvex_host::openSceneText(text, "bench.ma", error, false)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    return true;
}

// The time per mesh or transform as a counter beside the fitted complexity.
void reportPerNode(benchmark::State& state, const char* counter) {
    state.SetComplexityN(state.range(0));
    state.counters[counter] = benchmark::Counter(
        double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void meshCounts(benchmark::internal::Benchmark* b) {
    b->Arg(5000)->Arg(20000)->Arg(80000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
}

// Reading the scene of N meshes.
void BM_ManyMeshesRead(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::string text = manyMeshesScene(count);
    keepScene(text, "manyMeshes" + std::to_string(count) + ".ma");
    for (auto _ : state) {
        if (!openText(state, text)) {
            break;
        }
    }
    reportPerNode(state, "perMesh");
}
BENCHMARK(BM_ManyMeshesRead)->Apply(meshCounts);

// The export part alone: the scene is read afresh before each export, out
// of the timing, so that nothing the host caches carries over.
void BM_ManyMeshesExport(benchmark::State& state) {
    const std::string text = manyMeshesScene(static_cast<int>(state.range(0)));
    const BenchDirectory dir("orvex-many-meshes");
    if (!exporterRegistered()) {
        state.SkipWithError("cannot register the exporter");
        return;
    }
    const std::string command = "OrvexExporter -shap -n -f \"" + dir.path() + "/many.xml\"";
    for (auto _ : state) {
        state.PauseTiming();
        const bool opened = openText(state, text);
        state.ResumeTiming();
        if (!opened) {
            break;
        }
        if (orvex_host::runCommand(command) != MS::kSuccess) {
            state.SkipWithError("the export failed");
            break;
        }
    }
    reportPerNode(state, "perMesh");
}
BENCHMARK(BM_ManyMeshesExport)->Apply(meshCounts);

void transformCounts(benchmark::internal::Benchmark* b) {
    b->Arg(25000)->Arg(50000)->Arg(100000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
}

void readTransforms(benchmark::State& state, bool underOneParent) {
    const int count = static_cast<int>(state.range(0));
    const std::string text = manyTransformsScene(count, underOneParent);
    keepScene(text, (underOneParent ? "children" : "topLevel") + std::to_string(count) + ".ma");
    for (auto _ : state) {
        if (!openText(state, text)) {
            break;
        }
    }
    reportPerNode(state, "perTransform");
}

void BM_ReadTransformsUnderOneParent(benchmark::State& state) {
    readTransforms(state, true);
}
BENCHMARK(BM_ReadTransformsUnderOneParent)->Apply(transformCounts);

// The same transforms at the top level, for comparison.
void BM_ReadTopLevelTransforms(benchmark::State& state) {
    readTransforms(state, false);
}
BENCHMARK(BM_ReadTopLevelTransforms)->Apply(transformCounts);

} // namespace
