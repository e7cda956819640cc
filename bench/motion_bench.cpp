// Per-frame cost of the motion systems: advancing tweens, sampling a clip player, running the
// camera brain. Each also reports the heap allocations made per frame, which must stay at 0.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "bench/AllocationCounter.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/loop/World.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

void ReportAllocations(benchmark::State& state, long before) {
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(bench::Allocations() - before) /
                                                        static_cast<double>(state.iterations()));
}

// Many long tweens running at once, as during a busy finish.
void BM_TweenAdvance(benchmark::State& state) {
    World world;
    auto& tweens = world.Service<TweenManager>();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        Transform& t = world.CreateGameObject("t").transform();
        DoMoveY(t, 5, 1e9f, Ease::Linear);
        DoScale(t, 2.0f, 1e9f);
    }
    tweens.Advance(0.01f);
    const long before = bench::Allocations();
    for (auto _ : state)
        tweens.Advance(1.0f / 60.0f);
    ReportAllocations(state, before);
    state.SetItemsProcessed(state.iterations() * count * 2);
}
BENCHMARK(BM_TweenAdvance)->Arg(100)->Arg(1000);

// Tweens starting and completing every frame: slots and statuses come back from their pools.
void BM_TweenChurn(benchmark::State& state) {
    World world;
    auto& tweens = world.Service<TweenManager>();
    Transform* targets[64];
    for (auto*& t : targets)
        t = &world.CreateGameObject("t").transform();
    for (int warm = 0; warm < 8; ++warm) {
        for (Transform* t : targets)
            DoMoveX(*t, 1, 2.0f / 60.0f, Ease::Linear);
        tweens.Advance(1.0f / 60.0f);
    }
    const long before = bench::Allocations();
    for (auto _ : state) {
        for (Transform* t : targets)
            DoMoveX(*t, 1, 2.0f / 60.0f, Ease::Linear);
        tweens.Advance(1.0f / 60.0f);
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_TweenChurn);

// A model of 10 parts, each with position, rotation and scale curves, cross-fading two clips.
void BM_ClipPlayerEvaluate(benchmark::State& state) {
    World world;
    GameObject& model = world.CreateGameObject("model");
    auto& player = model.AddComponent<ClipPlayer>();
    auto a = std::make_shared<AnimationClip>("a");
    auto b = std::make_shared<AnimationClip>("b");
    const char* properties[] = {"localPosition.x",    "localPosition.y",    "localPosition.z",
                                "localEulerAngles.x", "localEulerAngles.y", "localEulerAngles.z",
                                "localScale.x",       "localScale.y",       "localScale.z"};
    for (int i = 0; i < 10; ++i) {
        std::string name = "part" + std::to_string(i);
        model.CreateChild(name);
        for (const char* p : properties) {
            a->SetCurve(name, p, AnimationCurve({{0, 0, 0, 1}, {0.5f, 1, 1, 1}, {1, 0, -1, 0}}));
            b->SetCurve(name, p, AnimationCurve::Linear(0, 1, 1, 2));
        }
    }
    a->set_loop(true);
    b->set_loop(true);
    player.Play(a);
    player.Play(b, 1e9f);  // stays mid-fade: both clips sampled every frame
    player.Evaluate(0.01f);
    const long before = bench::Allocations();
    for (auto _ : state)
        player.Evaluate(1.0f / 60.0f);
    ReportAllocations(state, before);
}
BENCHMARK(BM_ClipPlayerEvaluate);

// The brain following a moving point through a blend between two cameras.
void BM_CameraBrain(benchmark::State& state) {
    World world;
    GameObject& main = world.CreateGameObject("main");
    main.AddComponent<Camera>();
    auto& brain = main.AddComponent<CameraBrain>();
    Transform& point = world.CreateGameObject("point").transform();
    VirtualCamera* cams[2];
    for (auto*& c : cams) {
        c = &world.CreateGameObject("vcam").AddComponent<VirtualCamera>();
        c->set_follow(&point);
        c->set_lookAt(&point);
        c->followOffset = {0, 1, -3.67f};
    }
    brain.ManualUpdate(0.01f);
    brain.set_defaultBlendTime(1e9f);
    cams[0]->gameObject().SetActive(false);
    cams[0]->gameObject().SetActive(true);
    brain.ManualUpdate(0.01f);
    float z = 0;
    const long before = bench::Allocations();
    for (auto _ : state) {
        point.set_position({0, 0, z += 0.1f});
        brain.ManualUpdate(1.0f / 60.0f);
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_CameraBrain);

}  // namespace

BENCHMARK_MAIN();
