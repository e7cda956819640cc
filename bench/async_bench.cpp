// Async-task scheduler costs: resuming many pending waits in one frame.
#include <benchmark/benchmark.h>

#include <limits>

#include "engine/async/Async.h"
#include "engine/loop/World.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

Task<void> WaitOnce(int ms, int* done) {
    co_await Delay(ms);
    ++*done;
}

Task<void> WaitForever(int* resumes) {
    for (;;) {
        co_await Delay(1);
        ++*resumes;
    }
}

Task<void> YieldForever(int* resumes) {
    for (;;) {
        co_await NextFrame();
        ++*resumes;
    }
}

// N delays armed in earlier frames all end in the measured frame; each task then finishes and its
// frame is freed, as a burst of one-shot delays would.
void BM_ResumePendingDelaysInOneFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    World world;
    world.Step(kFrame);
    int done = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < count; ++i)
            WaitOnce(17 + i % 16, &done).Forget();  // due times spread over the next frame
        world.Step(kFrame);                         // files them; none is due yet
        state.ResumeTiming();
        world.Step(kFrame);  // all of them end here
    }
    if (done != count * static_cast<int>(state.iterations()))
        state.SkipWithError("not every delay ended in the measured frame");
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ResumePendingDelaysInOneFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Steady state: N tasks each wait again as soon as they resume, so every frame resumes N waits
// and arms N new ones.
void BM_WaitLoopsPerFrame(benchmark::State& state, Task<void> (*loop)(int*)) {
    const int count = static_cast<int>(state.range(0));
    World world;
    int resumes = 0;
    for (int i = 0; i < count; ++i)
        loop(&resumes).Forget();
    world.Step(kFrame);
    for (auto _ : state)
        world.Step(kFrame);
    if (resumes != count * (static_cast<int>(state.iterations()) + 1))
        state.SkipWithError("a wait loop missed a frame");
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK_CAPTURE(BM_WaitLoopsPerFrame, Delay1ms, &WaitForever)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WaitLoopsPerFrame, NextFrame, &YieldForever)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The frame cost of waits that are not due (with a cancellation token each, checked every frame).
void BM_IdleTokenDelaysPerFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    World world;
    CancellationTokenSource cts;
    struct Local {
        static Task<void> Wait(CancellationToken token) {
            co_await Delay(std::numeric_limits<int>::max(), token);  // weeks of frames
        }
    };
    for (int i = 0; i < count; ++i)
        Local::Wait(cts.Token()).Forget();
    for (auto _ : state)
        world.Step(kFrame);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_IdleTokenDelaysPerFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
