// Building the canvas draw list: 200 elements in the shape of a few open forms (groups, nested
// sorting canvases, a grid of cells with images and texts, a radial fill); raycasting them; and
// bringing their layout up to date when nothing moved and when one element moved.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/loop/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// 4 forms of 50 elements: a background, a grid of 12 cells (frame, icon, price text, lock mask)
// and a radial fill.
void BuildScene(World& world) {
    GameObject& root = world.CreateGameObject("UI");
    root.AddComponent<Canvas>();
    root.AddComponent<CanvasScaler>();
    root.AddComponent<GraphicRaycaster>();
    // Frames and icons all share this one sprite; the backgrounds, masks and rings are left
    // without one.
    auto sprite = MakeSprite("cell", nullptr);
    // The graphics per form are 1 background, 12 cells of 4 and 1 ring: 1 + 48 + 1 = 50, or 200
    // over four forms. BM_BuildDrawList200 checks that total, so adding or removing a graphic here
    // means changing the check and the benchmark names as well.
    for (int f = 0; f < 4; ++f) {
        GameObject& form = root.CreateChild("form " + std::to_string(f));
        Canvas& canvas = form.AddComponent<Canvas>();
        canvas.overrideSorting = true;
        // The forms get the orders 3000, 3010, 3020 and 3030, so no two of them share one.
        canvas.sortingOrder = 3000 + 10 * f;
        form.AddComponent<GraphicRaycaster>();
        form.AddComponent<CanvasGroup>().set_alpha(0.9f);
        form.GetComponent<RectTransform>()->SetFullStretch();
        Image& background = form.CreateChild("background").AddComponent<Image>();
        background.rectTransform()->SetFullStretch();
        GameObject& gridObject = form.CreateChild("grid");
        GridLayoutGroup& grid = gridObject.AddComponent<GridLayoutGroup>();
        // Three columns of 220 take 660 of the 680 width, and 12 cells make four rows of 226.3, or
        // 905.2 of the 1000 height, before any spacing.
        grid.cellSize = {220, 226.3f};
        grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        grid.constraintCount = 3;
        grid.rectTransform()->set_sizeDelta({680, 1000});
        for (int c = 0; c < 12; ++c) {
            GameObject& cell = gridObject.CreateChild("cell");
            Image& frame = cell.AddComponent<Image>();
            frame.sprite = sprite;
            Image& icon = cell.CreateChild("icon").AddComponent<Image>();
            icon.sprite = sprite;
            icon.preserveAspect = true;
            icon.rectTransform()->set_sizeDelta({150, 150});
            Text& price = cell.CreateChild("price").AddComponent<Text>();
            // Prices run from 100 to 1200, so the labels differ in text and in length, and each
            // mixes a sprite tag with digits.
            price.text = "<sprite=0> " + std::to_string(100 * (c + 1));
            price.rectTransform()->set_anchoredPosition({0, -90});
            price.rectTransform()->set_sizeDelta({200, 40});
            // Created after the icon and the price, so it comes last among the cell's children; it
            // is half-transparent black over the full cell.
            Image& mask = cell.CreateChild("mask").AddComponent<Image>();
            mask.color = {0, 0, 0, 0.5f};
            mask.rectTransform()->SetFullStretch();
        }
        Image& ring = form.CreateChild("countdown").AddComponent<Image>();
        ring.type = Image::Type::Filled;
        ring.set_fillAmount(0.6f);
    }
}

void BM_BuildDrawList200(benchmark::State& state) {
    World world;
    BuildScene(world);
    CanvasSystem& canvases = world.Service<CanvasSystem>();
    std::vector<UiDrawItem> out;
    // This untimed build comes before the element count is read, and it also grows the vector.
    // Clearing a vector keeps its capacity, so the timed builds can reuse that storage.
    canvases.BuildDrawList(out);
    // No return is needed here: once the state is skipped, the range-based loop runs zero times.
    if (canvases.elementCount() != 200)
        state.SkipWithError("the scene should hold 200 elements");
    for (auto _ : state) {
        out.clear();
        canvases.BuildDrawList(out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["elements"] = canvases.elementCount();
    // The vector is cleared before each build, so its size is the item count of a single list and
    // not a sum over the iterations.
    state.counters["items"] = static_cast<double>(out.size());
}
BENCHMARK(BM_BuildDrawList200);

void BM_RaycastAll200(benchmark::State& state) {
    World world;
    BuildScene(world);
    EventSystem& events = world.Service<EventSystem>();
    std::vector<RaycastResult> hits;
    for (auto _ : state) {
        // The point stays the same and nothing in the scene moves, so every iteration does the
        // same search. The vector lives outside the loop so that its storage can be reused.
        events.RaycastAll({270, 600}, hits);
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["hits"] = static_cast<double>(hits.size());
}
BENCHMARK(BM_RaycastAll200);

void BM_UpdateStillLayout200(benchmark::State& state) {
    World world;
    BuildScene(world);
    CanvasSystem& canvases = world.Service<CanvasSystem>();
    // Does the first real layout outside the timing. The count taken next is the baseline that the
    // loop must not raise.
    canvases.UpdateLayout();
    const uint64_t layouts = canvases.layoutCount();
    for (auto _ : state)
        canvases.UpdateLayout();
    // Checked after the loop so that the test costs no measured time; one needless layout in any
    // iteration fails the whole run.
    if (canvases.layoutCount() != layouts)
        state.SkipWithError("a still canvas was laid out again");
}
BENCHMARK(BM_UpdateStillLayout200);

void BM_UpdateMovedLayout200(benchmark::State& state) {
    World world;
    BuildScene(world);
    CanvasSystem& canvases = world.Service<CanvasSystem>();
    canvases.UpdateLayout();
    // The element is fetched after the first layout update and kept, so the lookup is not timed.
    RectTransform* moved = canvases.elementGraphic(0).rectTransform();
    const uint64_t layouts = canvases.layoutCount();
    float x = 0;
    for (auto _ : state) {
        // x runs 1, 2, up to 11, then back to 0. Two iterations in a row never set the same
        // position, so each update has a real change to handle.
        x = x > 10 ? 0 : x + 1;
        moved->set_anchoredPosition({x, 0});
        canvases.UpdateLayout();
    }
    // This is the total over all iterations, so it has to be read against the iteration count to
    // see how many layouts one move causes.
    state.counters["layouts"] = static_cast<double>(canvases.layoutCount() - layouts);
}
BENCHMARK(BM_UpdateMovedLayout200);

}  // namespace

BENCHMARK_MAIN();
