// Scrolling the level select list over the settled menu of a headless game: nine pages of ten
// levels (stars, locks, open and locked tips), the list moved a step every frame and turned at its
// ends. Each round is one whole frame of the game, or only the list's own scroll step (views
// recycled and redrawn as pages come into view); both count the allocations made once every view
// the list needs has been made.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/HeadlessGame.h"
#include "engine/ui/ScrollList.h"
#include "game/progress/StarComponent.h"
#include "game/shell/ui/UIExtension.h"
#include "game/ui/levels/ChooseLevelForm.h"
#include "game/ui/levels/LevelScrollerController.h"

using frimble::UIFormId;
using frimble::bench::HeadlessGame;

namespace {

// Canvas units a frame: a brisk flick.
constexpr float kScrollStep = 37.0f;

// The star list of a player two thirds of the way through: finished pages, one page in progress, the
// rest locked.
std::vector<int> NinePagesOfStars() {
    std::vector<int> stars(90, -1);
    for (int i = 0; i < 55; ++i)
        stars[static_cast<size_t>(i)] = 1 + i % 3;
    stars[55] = 0;
    return stars;
}

// The open list, or null (with the benchmark's error set).
engine::ScrollList* OpenList(HeadlessGame& game, benchmark::State& state) {
    if (!game.Ok() || !game.StepUntil(HeadlessGame::MenuInteractive)) {
        state.SkipWithError("the game does not reach the menu");
        return nullptr;
    }
    frimble::GameEntry::Star.Get()->starGroup = NinePagesOfStars();
    framework::UIComponent& ui = *frimble::GameEntry::UI.Get();
    frimble::UIExtension::OpenUIForm(ui, UIFormId::ChooseLevelForm);
    frimble::ChooseLevelForm* form = nullptr;
    game.StepUntil([&] {
        form = dynamic_cast<frimble::ChooseLevelForm*>(
            frimble::UIExtension::GetUIForm(ui, UIFormId::ChooseLevelForm));
        return form != nullptr;
    });
    frimble::LevelScrollerController* controller = form ? form->levelScrollerController.Get() : nullptr;
    engine::ScrollList* list = controller ? controller->scrollList.Get() : nullptr;
    if (!list || list->numberOfCells() != 9) {
        state.SkipWithError("the level list did not open with its nine pages");
        return nullptr;
    }
    return list;
}

// Moves the list one step, turning at either end.
void ScrollStep(engine::ScrollList& list, float& direction) {
    if ((direction > 0 && list.scrollPosition() >= list.scrollSize()) ||
        (direction < 0 && list.scrollPosition() <= 0))
        direction = -direction;
    list.ScrollBy(direction * kScrollStep);
}

// Once down and back up: every view the list will ever need is made.
void WarmUp(HeadlessGame& game, engine::ScrollList& list) {
    float direction = 1;
    for (int i = 0; i < 400; ++i) {
        ScrollStep(list, direction);
        game.Step();
    }
}

void Report(benchmark::State& state, const engine::ScrollList& list, long long allocations) {
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["views_made"] = list.activeCellCount() + list.recycledCellCount();
}

// What one round of a benchmark does.
enum class Round { ScrollAndFrame, FrameOnly, ScrollOnly };

void Measure(benchmark::State& state, Round round) {
    HeadlessGame game;
    engine::ScrollList* list = OpenList(game, state);
    if (!list)
        return;
    WarmUp(game, *list);
    float direction = 1;
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = bench::Allocations();
        if (round != Round::FrameOnly)
            ScrollStep(*list, direction);
        if (round != Round::ScrollOnly)
            game.Step();
        allocations += bench::Allocations() - before;
    }
    Report(state, *list, allocations);
}

void BM_ScrollLevelListFrame(benchmark::State& state) {
    Measure(state, Round::ScrollAndFrame);
}
BENCHMARK(BM_ScrollLevelListFrame);

// The same frames with the list standing still: what the rest of the game costs meanwhile.
void BM_StillLevelListFrame(benchmark::State& state) {
    Measure(state, Round::FrameOnly);
}
BENCHMARK(BM_StillLevelListFrame);

// Only the list's scroll step: recycling and redrawing the pages that come into view.
void BM_ScrollLevelListStep(benchmark::State& state) {
    Measure(state, Round::ScrollOnly);
}
BENCHMARK(BM_ScrollLevelListStep);

}  // namespace

BENCHMARK_MAIN();
