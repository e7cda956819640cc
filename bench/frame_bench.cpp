// The cost of the frame itself: an empty frame with many idle behaviours.
#include <benchmark/benchmark.h>

#include "engine/loop/World.h"

namespace {

class Idle : public engine::Behaviour {
public:
    void Update() override { benchmark::DoNotOptimize(this); }
};

void BM_EmptyFrameWithIdleBehaviours(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < state.range(0); ++i)
        world.CreateGameObject("idle").AddComponent<Idle>();
    world.Step(1.0f / 60.0f);
    for (auto _ : state)
        world.Step(1.0f / 60.0f);
    state.SetLabel(std::to_string(state.range(0)) + " behaviours");
}
BENCHMARK(BM_EmptyFrameWithIdleBehaviours)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
