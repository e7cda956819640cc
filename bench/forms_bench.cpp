// Form manager figures: closing a form and opening it again from its kept instance (close, the
// recycle in the next framework update, the reopening), and one framework update of a group with
// several open forms. The form is a full-screen panel with twenty buttons.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/loop/World.h"
#include "framework/ui/UIComponent.h"
#include "platform/null/NullWindowBackend.h"
#include "testing/engine/TempFolder.h"
#include "testing/framework/FrameworkWorld.h"

using namespace framework;

namespace {

class BenchForm final : public UIFormLogic {
public:
    int updates = 0;

protected:
    void OnUpdate(float, float) override { ++updates; }
};

std::string FormText() {
    std::string children;
    for (int i = 0; i < 20; ++i) {
        children += std::string(i ? "," : "") + R"({"name": "Button)" + std::to_string(i) +
                    R"(", "components": [{"type": "Image"}, {"type": "Button"}, {"type": "RectTransform",
                     "fields": {"sizeDelta": [200, 50], "anchoredPosition": [0, )" +
                    std::to_string(i * 60 - 600) + "]}}]}";
    }
    return R"({"name": "Panel", "layer": "UI", "components": [{"type": "RectTransform", "fields":
              {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}, {"type": "CanvasGroup"}],
              "children": [)" +
           children + "]}";
}

struct Bench {
    engine::fixture::TempFolder folder{"frimble-forms-"};
    platform::null::NullWindowBackend window{720, 1280};
    framework::testing::FrameworkWorld fw{{
        .window = &window,
        .assetRoots = engine::AssetRoots({folder.path()}),
        .engineComponents = true,
    }};
    engine::World& world = fw.world;
    UIComponent* ui = nullptr;

    Bench() {
        folder.Write("Assets/Panel.template", FormText());
        ui = &fw.Add<UIComponent>();
        ui->AddUIGroup("Default");
    }
    UIForm* Open() {
        int serialId = ui->OpenUIForm<BenchForm>("Assets/Panel.template", "Default");
        if (!ui->HasUIForm(serialId))
            world.Step(1.0f / 60.0f);
        return ui->GetUIForm(serialId);
    }
};

void BM_ReopenKeptForm(benchmark::State& state) {
    Bench bench;
    UIForm* form = bench.Open();
    for (auto _ : state) {
        bench.ui->CloseUIForm(form);
        bench.ui->FrameworkUpdate(1.0f / 60.0f, 1.0f / 60.0f);
        form = bench.Open();
        benchmark::DoNotOptimize(form);
    }
    if (bench.ui->InstanceCount() != 1)
        state.SkipWithError("the kept instance was not reused");
}
BENCHMARK(BM_ReopenKeptForm);

void BM_FormsUpdate(benchmark::State& state) {
    Bench bench;
    for (int i = 0; i < state.range(0); ++i)
        bench.Open();
    // Let the events of the openings go out first.
    bench.world.Step(1.0f / 60.0f);
    for (auto _ : state)
        bench.ui->FrameworkUpdate(1.0f / 60.0f, 1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FormsUpdate)->Arg(1)->Arg(8)->Arg(32);

}  // namespace

BENCHMARK_MAIN();
