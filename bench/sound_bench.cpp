// The sound manager's cost: its per-frame update with every agent of three groups busy (looping
// voices on the silent backend), and one whole play: request, the clip (cached) arriving in the
// next frame, the voice starting, and the stop.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/loop/World.h"
#include "framework/sound/SoundComponent.h"
#include "testing/engine/TempFolder.h"
#include "testing/framework/FrameworkWorld.h"

namespace {

using namespace framework;

struct SoundBench {
    engine::fixture::TempFolder root{"frimble-sound-"};
    framework::testing::FrameworkWorld fw{{.assetRoots = engine::AssetRoots({root.path()})}};
    engine::World& world = fw.world;
    SoundComponent* sound = nullptr;

    SoundBench() {
        root.Write("Assets/GameMain/Sounds/tick.wav", "RIFF");
        sound = &fw.Add<SoundComponent>();
        sound->AddSoundGroup("Music", false, false, 1.0f, 1);
        sound->AddSoundGroup("Sound", false, false, 1.0f, 8);
        sound->AddSoundGroup("UISound", false, false, 1.0f, 4);
    }
};

const std::string kTick = "Assets/GameMain/Sounds/tick.wav";

void BM_SoundUpdateAllAgentsBusy(benchmark::State& state) {
    SoundBench bench;
    PlaySoundParams loop;
    loop.Loop = true;
    for (const char* group : {"Music", "Sound", "UISound"})
        for (int i = 0; i < bench.sound->GetSoundGroup(group)->SoundAgentCount(); ++i)
            bench.sound->PlaySound(kTick, group, 0, &loop);
    bench.world.Step(1.0f / 60.0f);
    for (auto _ : state)
        bench.sound->FrameworkUpdate(1.0f / 60.0f, 1.0f / 60.0f);
    state.counters["agents"] = 13;
}
BENCHMARK(BM_SoundUpdateAllAgentsBusy);

void BM_PlayStartStop(benchmark::State& state) {
    SoundBench bench;
    PlaySoundParams loop;
    loop.Loop = true;
    for (auto _ : state) {
        int id = bench.sound->PlaySound(kTick, "Sound", 30, &loop);
        bench.world.Step(1.0f / 60.0f);
        benchmark::DoNotOptimize(bench.sound->StopSound(id));
    }
}
BENCHMARK(BM_PlayStartStop);

}  // namespace

BENCHMARK_MAIN();
