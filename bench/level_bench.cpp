// Laying out a level: a ten-segment road sequence and the finish road, from the road builder's
// requests until every segment has shown and prepared itself (dispenser ids dealt, pickups
// requested, traps stood up). Reports the heap allocations of one layout. The templates are cached
// after the first layout and the entity manager keeps hidden instances, as on every level after
// the first one of a launch.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "bench/AllocationCounter.h"
#include "engine/core/Log.h"
#include "framework/entity/EntityComponent.h"
#include "game/run/GameComponent.h"
#include "game/run/entities/PropFrimble.h"
#include "game/run/entities/SingleRoad.h"
#include "game/run/finish/SuccessRoad.h"
#include "game/shell/GameEntry.h"
#include "testing/game/RunHarness.h"

namespace {

const std::vector<int> kTenRoads{70202, 70301, 70402, 70501, 70601, 70702, 70302, 70801, 70401, 70502};

int ShownRoads() {
    int n = 0;
    for (framework::Entity* entity : frimble::GameEntry::Entity.Get()->GetAllLoadedEntities())
        n += dynamic_cast<frimble::SingleRoad*>(entity->Logic()) != nullptr ||
             dynamic_cast<frimble::SuccessRoad*>(entity->Logic()) != nullptr;
    return n;
}

void HideLevel() {
    framework::EntityComponent& entities = *frimble::GameEntry::Entity.Get();
    for (framework::Entity* entity : entities.GetAllLoadedEntities())
        if (dynamic_cast<frimble::SingleRoad*>(entity->Logic()) ||
            dynamic_cast<frimble::SuccessRoad*>(entity->Logic()) ||
            dynamic_cast<frimble::PropFrimble*>(entity->Logic()))
            entities.HideEntity(entity->Id());
}

void BM_LayOutTenSegmentLevel(benchmark::State& state) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    frimble::harness::RunOptions options;
    options.roads = kTenRoads;
    frimble::harness::RunHarness run(options);
    if (!run.Ok() || !run.LoadLevel() || !run.WaitForRoads()) {
        state.SkipWithError("the level could not be laid out (templates missing?)");
        return;
    }
    long allocations = 0;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        HideLevel();
        run.Step();
        state.ResumeTiming();
        const long before = bench::Allocations();
        run.Game().GetLevelControl().CreateLevel(kTenRoads);
        int n = 0;
        while (ShownRoads() < 11 && n < 120) {
            run.Step();
            ++n;
        }
        allocations += bench::Allocations() - before;
        frames += n;
    }
    state.counters["allocs/layout"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["frames/layout"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LayOutTenSegmentLevel)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
