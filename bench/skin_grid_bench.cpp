// Scrolling the skin shop's grid over the settled menu of a headless game: one frame per iteration,
// the list moved 40 canvas units a frame from one end to the other and back, so rows leave the
// view and recycled rows come back with other skins. The rows are made before the timing starts;
// reports the allocations per frame from then on with a replaced global operator new.
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "bench/HeadlessGame.h"
#include "engine/ui/ScrollList.h"
#include "game/shell/ui/UIExtension.h"
#include "game/ui/ChooseSkinForm.h"
#include "game/ui/SkinScrollerController.h"

using frimble::bench::HeadlessGame;

namespace {

constexpr float kScrollPerFrame = 40.0f;

void BM_ScrollSkinGrid(benchmark::State& state) {
    HeadlessGame game;
    if (!game.Ok() || !game.StepUntil(HeadlessGame::MenuInteractive)) {
        state.SkipWithError("the game does not reach the menu");
        return;
    }
    framework::UIComponent& ui = *frimble::GameEntry::UI.Get();
    frimble::UIExtension::OpenUIForm(ui, frimble::UIFormId::ChooseSkinForm);
    frimble::ChooseSkinForm* shop = nullptr;
    game.StepUntil([&] {
        shop = dynamic_cast<frimble::ChooseSkinForm*>(
            frimble::UIExtension::GetUIForm(ui, frimble::UIFormId::ChooseSkinForm));
        return shop != nullptr;
    });
    engine::ScrollList* list = shop ? shop->scrollerController.Get()->scroller.Get() : nullptr;
    if (!list || list->scrollSize() <= 0) {
        state.SkipWithError("the shop's grid does not scroll");
        return;
    }
    float direction = 1;
    auto frame = [&] {
        if (list->scrollPosition() >= list->scrollSize())
            direction = -1;
        else if (list->scrollPosition() <= 0)
            direction = 1;
        list->ScrollBy(direction * kScrollPerFrame);
        game.Step();
    };
    // Past the fade-in, and one trip to the end and back, so that every row view has been made.
    for (int i = 0; i < 60; ++i)
        game.Step();
    for (int i = 0; i < 2 * static_cast<int>(list->scrollSize() / kScrollPerFrame) + 4; ++i)
        frame();

    long long allocations = 0;
    for (auto _ : state) {
        const long long before = bench::Allocations();
        frame();
        allocations += bench::Allocations() - before;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["row_views"] = list->activeCellCount() + list->recycledCellCount();
}
BENCHMARK(BM_ScrollSkinGrid)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
