// Run figures: one whole frame of a run with a 60-part chain (touch steering, the hand's update, the
// chain's placement, the physics step with its contacts at gates along the road, the camera point,
// tweens and popups), without and with gathering the 3D scene for drawing, on a road of test gates and
// on level 1's real segments; and the chain's placement alone.
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/render/RenderFrameBuilder.h"
#include "engine/render/RenderService.h"
#include "game/run/GameComponent.h"
#include "game/run/entities/Hand.h"
#include "testing/game/RunHarness.h"

namespace {

constexpr int kChainLength = 60;

// A running level with a 60-part chain: on a long road lined with candy and fruit gates, or (with
// `realRoads`) on level 1's own road segments.
std::unique_ptr<frimble::harness::RunHarness> MakeLongChainRun(bool realRoads = false) {
    frimble::harness::RunOptions options;
    options.withRoads = realRoads;
    auto run = std::make_unique<frimble::harness::RunHarness>(options);
    if (!run->Ok() || !run->LoadLevel())
        return nullptr;
    if (realRoads && !run->WaitForRoads())
        return nullptr;
    if (!realRoads)
        run->AddGate(frimble::EntityOutputType::Cream, 1, 14);
    for (int i = 0; !realRoads && i < 12; ++i) {
        const float z = 30.0f + static_cast<float>(i) * 20.0f;
        run->AddGate(i % 2 ? frimble::EntityOutputType::Candy : frimble::EntityOutputType::Fruit, 1 + i % 3,
                     z);
    }
    for (int i = 1; i < kChainLength; ++i)
        run->Game().CreateFrimbleWithProp({0, 0.1f, 2.23f * static_cast<float>(i)});
    if (!run->StepUntil([&] { return static_cast<int>(run->Chain().size()) == kChainLength; }, 120))
        return nullptr;
    if (!run->StartRun())
        return nullptr;
    run->TouchDown({270, 300});
    run->Step(30);
    return run;
}

// state.range(0): 1 with the 3D scene gathered for drawing, 0 the game's logic alone; state.range(1):
// 1 on level 1's real road segments.
void BM_RunFrameWith60PartChain(benchmark::State& state) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    auto run = MakeLongChainRun(state.range(1) != 0);
    if (run)
        run->World().Service<engine::RenderFrameBuilder>().set_sceneEnabled(state.range(0) != 0);
    if (!run) {
        state.SkipWithError("the run could not be set up (templates missing?)");
        return;
    }
    float x = 270;
    int frame = 0;
    for (auto _ : state) {
        // A finger sweeping left and right across the lower screen.
        x += (frame++ / 40) % 2 ? -4.0f : 4.0f;
        run->TouchMove({x, 300});
        run->Step();
    }
    state.counters["parts"] = static_cast<double>(run->Chain().size());
    state.counters["renderers"] =
        static_cast<double>(run->World().Service<engine::RenderService>().rendererCount());
}
BENCHMARK(BM_RunFrameWith60PartChain)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3000);

void BM_ChainPlacement60Parts(benchmark::State& state) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    auto run = MakeLongChainRun();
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

}  // namespace

BENCHMARK_MAIN();
