// Entity figures: 200 pooled entities shown (each completing in the next frame's asset loads) and
// hidden again, all within one frame; and one frame with 200 shown entities being updated.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/loop/World.h"
#include "framework/entity/EntityComponent.h"
#include "testing/engine/TempFolder.h"
#include "testing/framework/FrameworkWorld.h"

using namespace framework;

namespace {

constexpr int kCount = 200;
// Used twice: as the path the fixture writes under its temporary folder and as the asset name
// given to ShowEntity(). The folder is the asset root, so both lead to the same template.
constexpr const char* kAsset = "Assets/GameMain/Entities/Frimble.template";

class Spin : public engine::Behaviour {
public:
    Spin() { SetFrameMessages(0); }
    float speed = 0;
    int enables = 0;
    void OnEnable() override { ++enables; }
};

class FrimbleLogic : public EntityLogic {
public:
    float travelled = 0;

protected:
    void OnShow(const ObjectRef& userData) override {
        EntityLogic::OnShow(userData);
        // The ids shown are negative, so the sign is turned: entity -7 stands at z = 7, and the
        // 200 entities get 200 different positions.
        CachedTransform().set_localPosition(engine::Vector3(0, 0, static_cast<float>(-Id())));
    }
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override {
        EntityLogic::OnUpdate(elapseSeconds, realElapseSeconds);
        travelled += elapseSeconds;
    }
};

// A frimble-sized template: a root with a body, a cone point and a top point, each with a behaviour.
const char* kTemplate = R"({
  "name": "Frimble",
  "components": [{"type": "Spin", "fields": {"speed": 1}}],
  "children": [
    {"name": "Body", "components": [{"type": "Spin", "fields": {"speed": 2}}],
     "children": [{"name": "Shadow"}]},
    {"name": "ConePoint", "transform": {"localPosition": [0, 1, 0]},
     "components": [{"type": "Spin"}]},
    {"name": "TopPoint", "transform": {"localPosition": [0, 1.5, 0]}}
  ]
})";

struct Fixture {
    // Must come before `fw`, whose asset roots take this folder's path. The reverse order of
    // destruction also ends the framework world before the folder.
    engine::fixture::TempFolder root{"frimble-entity-"};
    framework::testing::FrameworkWorld fw{{
        .assetRoots = engine::AssetRoots({root.path()}),
        .prepare =
            [](engine::World& world) {
                // The template names its behaviours by the text "Spin" and sets "speed" by name,
                // so both have to be registered before the first show loads it.
                world.Service<engine::ComponentRegistry>().Register<Spin>("Spin").Field("speed",
                                                                                        &Spin::speed);
            },
    }};
    engine::World& world = fw.world;
    EntityComponent* entities = nullptr;

    Fixture() {
        root.Write(kAsset, kTemplate);
        entities = &fw.Add<EntityComponent>();
        entities->AddEntityGroup("Player", 60.0f, 4 * kCount, 3600.0f, 0);
        // Fill the pool: every later show takes a hidden instance.
        ShowAll();
        // The shows complete in this step. Without it, HideAll() would run on entities that are
        // still loading and the pool would not be filled as intended.
        Step();
        HideAll();
        Step();
    }
    void ShowAll() {
        // Ids run from -1 to -200. HideAll() walks the same range, so the two must change
        // together.
        for (int i = 1; i <= kCount; ++i)
            entities->ShowEntity<FrimbleLogic>(-i, kAsset, "Player", 90);
    }
    void HideAll() {
        for (int i = 1; i <= kCount; ++i)
            entities->HideEntity(-i);
    }
    void Step() { world.Step(1.0f / 60.0f); }
};

void BM_ShowAndHide200PooledEntitiesInOneFrame(benchmark::State& state) {
    Fixture fx;
    for (auto _ : state) {
        fx.ShowAll();
        fx.Step();  // the shows complete, the previous frame's success events are delivered
        if (fx.entities->EntityCount() != static_cast<size_t>(kCount))
            state.SkipWithError("the shows did not complete in the next frame");
        // No step follows, so the next iteration asks for the same 200 ids again straight after
        // hiding them. The step in that iteration covers what is left of this round's work as well
        // as the new shows.
        fx.HideAll();
    }
    // The constructor already made 200 instances, so a higher count means that some measured shows
    // built new objects instead of taking pooled ones, and the figure would mix two costs.
    if (fx.entities->GetEntityGroup("Player")->InstanceCount() != static_cast<size_t>(kCount))
        state.SkipWithError("the pool did not reuse its instances");
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_ShowAndHide200PooledEntitiesInOneFrame)->Unit(benchmark::kMicrosecond);

void BM_OneFrameWith200ShownEntities(benchmark::State& state) {
    Fixture fx;
    fx.ShowAll();
    // The first step completes the shows and the second delivers their success events. Neither
    // then falls into the timed frames, which hold updates alone.
    fx.Step();
    fx.Step();
    for (auto _ : state)
        fx.Step();
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_OneFrameWith200ShownEntities)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
