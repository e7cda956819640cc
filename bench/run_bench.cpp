// Run figures: one whole frame of a run (touch steering, the hand's update, the chain's placement,
// the physics step with its contacts along the road, the camera point, tweens and popups) with a
// chain of 10, 60 or 200 parts, without and with gathering the 3D scene for drawing, on level 1's
// real road segments (10 and 60 parts: the chain grows and shrinks at its pickups and traps) or on
// a road of test gates (a steady chain); the chain's placement alone; and making one cream top from
// its template, as the entity manager does the first time a part shows it. Every frame benchmark
// also counts the heap allocations of its frames.
#include <benchmark/benchmark.h>

#include <functional>

#include "bench/AllocationCounter.h"
#include "bench/ChainRun.h"
#include "engine/EngineRegistration.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateCache.h"
#include "engine/core/Log.h"
#include "engine/loop/World.h"
#include "engine/render/RenderFrameBuilder.h"
#include "engine/render/RenderService.h"
#include "game/root/RegisterGameShellComponents.h"
#include "game/run/entities/Hand.h"
#include "game/shell/AssetUtility.h"

namespace {

using frimble::bench::MakeChainRun;

// state.range(0): parts in the chain; state.range(1): 1 with the 3D scene gathered for drawing, 0
// the game's logic alone; state.range(2): 1 on level 1's real road segments, 0 on test gates.
void BM_RunFrame(benchmark::State& state) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    auto run = MakeChainRun(static_cast<int>(state.range(0)), state.range(2) != 0);
    if (!run) {
        state.SkipWithError("the run could not be set up (templates missing?)");
        return;
    }
    run->World().Service<engine::RenderFrameBuilder>().set_sceneEnabled(state.range(1) != 0);
    float x = 270;
    int frame = 0;
    int allocatingFrames = 0;
    const uint64_t allocationsBefore = bench::Allocations();
    for (auto _ : state) {
        frimble::bench::SweepFinger(*run, x, frame++);
        const long long before = bench::Allocations();
        bench::TraceScope trace;
        run->Step();
        allocatingFrames += bench::Allocations() != before;
    }
    const uint64_t allocations = bench::Allocations() - allocationsBefore;
    state.counters["parts"] = static_cast<double>(run->Chain().size());
    state.counters["renderers"] =
        static_cast<double>(run->World().Service<engine::RenderService>().rendererCount());
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frame);
    // Frames that allocated at all: those where something happened (a gate, a pickup, a sound);
    // a steady frame allocates nothing.
    state.counters["allocating frames"] = allocatingFrames;
}
BENCHMARK(BM_RunFrame)
    ->ArgsProduct({{10, 60}, {0, 1}, {1}})
    ->ArgsProduct({{10, 60, 200}, {0, 1}, {0}})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1200);

void BM_ChainPlacement60Parts(benchmark::State& state) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    auto run = MakeChainRun(60, false);
    if (!run) {
        state.SkipWithError("the run could not be set up (templates missing?)");
        return;
    }
    frimble::FrimbleControl& chain = run->Game().GetFrimbleControl();
    frimble::Hand* hand = run->GetHand();
    float x = 0;
    for (auto _ : state) {
        x = x > 2 ? -2 : x + 0.05f;
        engine::Vector3 p = hand->CachedTransform().position();
        p.x = x;
        hand->CachedTransform().set_position(p);
        chain.Move();
    }
}
BENCHMARK(BM_ChainPlacement60Parts)->Unit(benchmark::kMicrosecond);

// state.range(0): the top, 0 the plain top of one layer, 1 of three layers, 2 the sprinkled top.
void BM_InstantiateFrimbleTop(benchmark::State& state) {
    static const char* const kTops[] = {"Frimble/Cream_1", "Frimble/Cream_3", "Frimble/Upper_02"};
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    engine::World world;
    auto& registry = world.Service<engine::ComponentRegistry>();
    engine::RegisterEngineComponents(registry);
    frimble::RegisterGameShellComponents(registry);
    engine::TemplatePtr top;
    world.Service<engine::TemplateCache>().Load(frimble::AssetUtility::GetEntityAsset(kTops[state.range(0)]),
                                                0, [&](const engine::TemplatePtr& loaded) { top = loaded; });
    for (int i = 0; i < 10 && !top; ++i)
        world.Step(1.0f / 60.0f);
    if (!top) {
        state.SkipWithError("the top's template could not be read");
        return;
    }
    std::function<int(const engine::GameObject&)> count = [&](const engine::GameObject& object) {
        int n = 1;
        for (const auto& child : object.children())
            n += count(*child);
        return n;
    };
    int objects = 0;
    for (auto _ : state) {
        engine::GameObject* made = engine::Instantiate(world, *top);
        state.PauseTiming();
        objects = made ? count(*made) : 0;
        if (made)
            world.DestroyImmediate(*made);
        state.ResumeTiming();
    }
    state.counters["objects"] = objects;
}
BENCHMARK(BM_InstantiateFrimbleTop)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
