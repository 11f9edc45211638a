// A scene whose transforms are all animated, exported through the batch
// program: every transform has ten curves on its translation, rotation,
// scale and visibility, and a driven key on an attribute of its own that
// its translation drives, so that each of the document's values is read
// through a connection. The run's time and peak memory are reported; the
// same scene exported by a build that reads stored values gives the cost of
// evaluation.
//
//   build/bin/orvex-bench --benchmark_filter=AnimatedScene

#include "BatchRuns.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Transform i with curves "c<i>_<channel>" keyed over 48 frames, and a
// driven key from its translateX onto its own attribute "lift".
std::string animatedScene(int transforms) {
    static const char* const kChannels[][2] = {
        {"tx", "animCurveTL"}, {"ty", "animCurveTL"}, {"tz", "animCurveTL"}, {"rx", "animCurveTA"},
        {"ry", "animCurveTA"}, {"rz", "animCurveTA"}, {"sx", "animCurveTU"}, {"sy", "animCurveTU"},
        {"sz", "animCurveTU"}, {"v", "animCurveTU"}};
    std::string text = "//Maya ASCII 2014 scene\ncurrentUnit -l centimeter -a degree -t film;\n"
                       "select -ne :time1;\n\tsetAttr \".o\" 13;\n";
    std::string connections;
    for (int i = 0; i < transforms; ++i) {
        const std::string n = "n" + std::to_string(i);
        text += "createNode transform -n \"" + n +
                "\";\n\taddAttr -ci true -sn \"lift\" -ln \"lift\" -at \"double\";\n";
        for (const auto& channel : kChannels) {
            const std::string curve = n + "_" + channel[0];
            text += std::string("createNode ") + channel[1] + " -n \"" + curve +
                    "\";\n\tsetAttr -s 4 \".ktv[0:3]\"  1 " + std::to_string(i % 7) + " 12 2 24 -1 48 " +
                    std::to_string(i % 5) + ";\n";
            connections += "connectAttr \"" + curve + ".o\" \"" + n + "." + channel[0] + "\";\n";
        }
        text += "createNode animCurveUU -n \"" + n + "_lift\";\n\tsetAttr -s 2 \".ktv[0:1]\"  0 0 10 5;\n";
        connections += "connectAttr \"" + n + ".tx\" \"" + n + "_lift.i\";\n";
        connections += "connectAttr \"" + n + "_lift.o\" \"" + n + ".lift\";\n";
    }
    return text + connections;
}

void BM_AnimatedSceneBatchExport(benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path() / ("orvex-animated-bench-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string scene = (dir / "animated.ma").string();
    const std::string document = (dir / "animated.xml").string();
    std::ofstream(scene) << animatedScene(static_cast<int>(state.range(0)));
    double peak = 0;
    for (auto _ : state) {
        const ChildRun run = runBatch(scene, "OrvexExporter -ua -f \"" + document + "\"");
        if (!run.ok) {
            state.SkipWithError("the batch program failed");
            break;
        }
        state.SetIterationTime(run.seconds);
        peak = std::max(peak, run.peakMegabytes);
    }
    state.counters["curves"] = static_cast<double>(state.range(0) * 11);
    state.counters["peakMB"] = peak;
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}
BENCHMARK(BM_AnimatedSceneBatchExport)->Arg(1000)->Arg(5000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
