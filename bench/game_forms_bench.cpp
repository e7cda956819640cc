// The game's forms opened and closed over the settled menu of a headless game: one opening by id
// through UIExtension (a kept instance after the first), the frame that shows it when it is not
// shown at once, its closing and the form manager's recycle. Counts the allocations of each round
// with a replaced global operator new.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "bench/AllocationCounter.h"
#include "bench/HeadlessGame.h"
#include "game/shell/ui/UIExtension.h"

using frimble::UIFormId;
using frimble::bench::HeadlessGame;

namespace {

void BM_OpenCloseForm(benchmark::State& state) {
    HeadlessGame game;
    if (!game.Ok() || !game.StepUntil(HeadlessGame::MenuInteractive)) {
        state.SkipWithError("the game does not reach the menu");
        return;
    }
    framework::UIComponent& ui = *frimble::GameEntry::UI.Get();
    const auto id = static_cast<UIFormId>(state.range(0));
    int steppedFrames = 0;
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = bench::Allocations();
        std::optional<int> serial = frimble::UIExtension::OpenUIForm(ui, id);
        if (!serial) {
            state.SkipWithError("the form did not open");
            return;
        }
        while (!ui.HasUIForm(*serial)) {
            game.Step();
            ++steppedFrames;
        }
        framework::UIFormLogic* form = frimble::UIExtension::GetUIForm(ui, id);
        frimble::UIExtension::CloseUIForm(ui, *form);
        ui.FrameworkUpdate(HeadlessGame::kFrame, HeadlessGame::kFrame);
        allocations += bench::Allocations() - before;
    }
    state.counters["allocs_per_open"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["frames_per_open"] =
        benchmark::Counter(static_cast<double>(steppedFrames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OpenCloseForm)
    ->Arg(static_cast<int>(UIFormId::SettingsForm))
    ->Arg(static_cast<int>(UIFormId::InputMaskForm))
    ->ArgName("form");

}  // namespace

BENCHMARK_MAIN();
