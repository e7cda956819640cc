// Scrolling the skin shop's grid over the settled menu of a headless game: one frame per iteration,
// the list moved 40 canvas units a frame from one end to the other and back, so rows leave the
// view and recycled rows come back with other skins. The cone table is replaced by one of 60 cones
// (20 rows, about three in view), so that rows recycle all along. The rows are made before the
// timing starts; reports the allocations per frame from then on with a replaced global operator new,
// and those of the scroll steps alone.
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "bench/HeadlessGame.h"
#include "engine/ui/ScrollList.h"
#include "game/shell/AssetUtility.h"
#include "game/shell/ui/UIExtension.h"
#include "game/ui/ChooseSkinForm.h"
#include "game/ui/SkinScrollerController.h"
#include "testing/engine/TempFolder.h"

using frimble::bench::HeadlessGame;

namespace {

constexpr float kScrollPerFrame = 40.0f;
constexpr int kCones = 60;

// A cone table of kCones rows in shop order, the nine cone pictures over and over.
void WriteConeTable(const engine::fixture::TempFolder& folder) {
    std::string rows = "#\tcones\n";
    for (int id = 1; id <= kCones; ++id) {
        const std::string n = std::to_string(1 + (id - 1) % 9);
        rows += "\t" + std::to_string(id) + "\tcone\t" + std::to_string(100 * id) + "\t2030" + n +
                "\tskin_lower_0" + n + "\tskin_lower_0" + n + "_lock\ts\ts\t2130" + n + "\t" +
                std::to_string(id) + "\n";
    }
    folder.Write(frimble::AssetUtility::GetDataTableAsset("SkinFrimbleLower", false), rows);
}

// range(0): 1 scrolls every frame, 0 leaves the grid still (the frame's own cost with the shop open).
void BM_ScrollSkinGrid(benchmark::State& state) {
    const bool scrolling = state.range(0) != 0;
    engine::fixture::TempFolder overlay{"frimble-bench-skins-"};
    WriteConeTable(overlay);
    HeadlessGame game(overlay.path());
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

    long long allocations = 0, scrollAllocations = 0;
    for (auto _ : state) {
        const long long before = bench::Allocations();
        if (scrolling) {
            frame();
        } else {
            game.Step();
        }
        allocations += bench::Allocations() - before;
    }
    // The scroll alone, rows leaving and coming back, outside the timing.
    for (int i = 0; i < 100; ++i) {
        const long long before = bench::Allocations();
        list->ScrollBy((i / 20) % 2 == 0 ? kScrollPerFrame : -kScrollPerFrame);
        scrollAllocations += bench::Allocations() - before;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["allocs_per_scroll_step"] = static_cast<double>(scrollAllocations) / 100.0;
    state.counters["row_views"] = list->activeCellCount() + list->recycledCellCount();
}
BENCHMARK(BM_ScrollSkinGrid)->Arg(1)->Arg(0)->ArgName("scrolling")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
