// Text layout on the render thread: labels laid out every frame once their glyphs are in the atlas,
// and the one-off cost of finding and opening the system CJK font.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/sdl/text/TextLayout.h"

namespace {

platform::sdl::FontAtlas* Font() {
    static std::unique_ptr<platform::sdl::FontAtlas> font = [] {
        std::string error;
        return platform::sdl::FontAtlas::Create(error);
    }();
    return font.get();
}

void Layout(benchmark::State& state, const std::string& text, engine::Rect box) {
    platform::sdl::FontAtlas* font = Font();
    if (!font) {
        state.SkipWithError("no CJK system font");
        return;
    }
    font->Layout(text, 32, box, engine::TextAlign::MiddleCenter, true,
                 engine::Color::White());  // warm the atlas
    size_t quads = 0;
    for (auto _ : state) {
        auto result =
            font->Layout(text, 32, box, engine::TextAlign::MiddleCenter, true, engine::Color::White());
        quads += result.quads.size();
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(int64_t(quads));
}

void BM_LayoutPriceLabel(benchmark::State& state) {
    Layout(state, "<sprite=0> 1200", {0, 0, 240, 60});
}
BENCHMARK(BM_LayoutPriceLabel);

void BM_LayoutWrappedMixedParagraph(benchmark::State& state) {
    Layout(state,
           "恭喜！你解锁了新的皮肤，快去试试吧。 Unlock the next skin and claim your reward!\nLV.12 100%",
           {0, 0, 420, 400});
}
BENCHMARK(BM_LayoutWrappedMixedParagraph);

// A counter that changes every frame: its text is new each time, so nothing laid out before helps.
void BM_LayoutChangingCounter(benchmark::State& state) {
    platform::sdl::FontAtlas* font = Font();
    if (!font) {
        state.SkipWithError("no CJK system font");
        return;
    }
    int64_t counter = 100000;
    for (auto _ : state) {
        auto result = font->Layout("<sprite=0> " + std::to_string(++counter), 32, {0, 0, 240, 60},
                                   engine::TextAlign::MiddleCenter, true, engine::Color::White());
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_LayoutChangingCounter);

void BM_CreateFontAtlas(benchmark::State& state) {
    for (auto _ : state) {
        std::string error;
        auto font = platform::sdl::FontAtlas::Create(error);
        benchmark::DoNotOptimize(font);
    }
}
BENCHMARK(BM_CreateFontAtlas)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
