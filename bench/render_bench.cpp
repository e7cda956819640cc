// The renderer's cost at phone size, off-screen: a frame of the fixture scene with 500 meshes and
// 200 canvas graphics (images with atlas sprites and texts of the canvas UI, laid out and drawn by
// the canvas system every frame), and a whole run frame with a chain of 60 parts on a road of test
// gates (the game's logic, its scene and canvas, drawn), each against a frame that only clears and
// swaps with the same multisampling, and the ratio.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "bench/ChainRun.h"
#include "engine/core/Log.h"
#include "engine/loop/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderFrameBuilder.h"
#include "engine/render/RenderService.h"
#include "platform/sdl/SdlWindowBackend.h"
#include "testing/engine/FixtureScene.h"

namespace {

using platform::sdl::SdlWindowBackend;

std::unique_ptr<SdlWindowBackend> OpenWindow(benchmark::State& state, int msaaSamples = 4) {
    platform::sdl::WindowOptions options;
    options.msaaSamples = msaaSamples;
    options.offscreen = true;
    options.resizable = false;
    options.vsync = false;
    std::string error;
    auto window = SdlWindowBackend::Create(options, error);
    if (!window)
        state.SkipWithError(("no OpenGL ES 3 context: " + error).c_str());
    return window;
}

// Every frame is finished before the next one starts, so that the time is the GPU's work too.
void RunFrames(benchmark::State& state, engine::World& world) {
    for (int i = 0; i < 3; ++i)  // uploads happen here, not in the measured frames
        world.Step(1.0f / 60.0f);
    glFinish();
    for (auto _ : state) {
        world.Step(1.0f / 60.0f);
        glFinish();
    }
}

// The argument is the multisampling, as for the frames it is the measure of.
void BM_ClearAndSwap(benchmark::State& state) {
    auto window = OpenWindow(state, static_cast<int>(state.range(0)));
    if (!window)
        return;
    engine::World world(window.get());
    world.Service<engine::RenderService>();
    engine::GameObject& go = world.CreateGameObject("camera");
    go.AddComponent<engine::Camera>().clearFlags = engine::CameraClear::SolidColor;
    RunFrames(state, world);
}
BENCHMARK(BM_ClearAndSwap)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond);

// The argument is the multisampling (4 as the game runs; 0 shows what it costs).
void BM_FixtureFrame(benchmark::State& state) {
    auto window = OpenWindow(state, static_cast<int>(state.range(0)));
    if (!window)
        return;
    engine::World world(window.get());
    engine::fixture::FixtureOptions options;
    options.minimumMeshes = 500;
    options.minimumCanvasElements = 200;
    engine::fixture::FixtureScene scene(world, options);
    RunFrames(state, world);
    const auto& stats = window->renderer().lastStats();
    state.counters["meshes"] = scene.meshObjectCount();
    state.counters["canvas"] = scene.canvasElementCount();
    state.counters["draws"] = stats.meshDraws;
    state.counters["glyphs"] = stats.glyphs;
    state.counters["quadCalls"] = stats.quadDrawCalls;
    state.SetLabel(scene.usesAtlas() ? "atlas sprites" : "plain colours");
}
BENCHMARK(BM_FixtureFrame)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond);

// A run frame drawn: the finger sweeping as in the run benchmark, a chain of 60 parts. The argument
// is the multisampling.
void BM_RunFrame60Parts(benchmark::State& state) {
    auto window = OpenWindow(state, static_cast<int>(state.range(0)));
    if (!window)
        return;
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    auto run = frimble::bench::MakeChainRun(60, false, window.get());
    if (!run) {
        state.SkipWithError("the run could not be set up (templates missing?)");
        return;
    }
    float x = 270;
    int frame = 0;
    run->Step(3);  // uploads happen here, not in the measured frames
    glFinish();
    for (auto _ : state) {
        frimble::bench::SweepFinger(*run, x, frame++);
        run->Step();
        glFinish();
    }
    const auto& stats = window->renderer().lastStats();
    state.counters["parts"] = static_cast<double>(run->Chain().size());
    state.counters["draws"] = stats.meshDraws;
    state.counters["quadCalls"] = stats.quadDrawCalls;
}
BENCHMARK(BM_RunFrame60Parts)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond);

// Prints the usual table, then each fixture frame's time as a multiple of the bare frame. With
// --benchmark_repetitions the medians are compared, which steadies the ratio on a busy machine.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (median || (run.run_type == Run::RT_Iteration && run.iterations > 0 &&
                           !medians_.count(run.run_name.str())))
                perFrameMs_[run.run_name.str()] = run.GetAdjustedRealTime();  // every benchmark here is in ms
            if (median)
                medians_.insert(run.run_name.str());
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        // "BM_FixtureFrame/4" goes with "BM_ClearAndSwap/4": the same multisampling.
        for (const auto& [name, ms] : perFrameMs_) {
            const size_t slash = name.rfind('/');
            if (slash == std::string::npos || name.rfind("BM_ClearAndSwap", 0) == 0)
                continue;
            auto bare = perFrameMs_.find("BM_ClearAndSwap" + name.substr(slash));
            if (bare == perFrameMs_.end() || bare->second <= 0)
                continue;
            std::printf("%s %.3f ms, clear and swap %.3f ms, ratio %.2f\n", name.c_str(), ms, bare->second,
                        ms / bare->second);
        }
    }

private:
    std::map<std::string, double> perFrameMs_;
    std::set<std::string> medians_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
