// Framework figures: loading the game's sixteen start-up tables (200 rows each, text form), parsing
// a config of 40,000 lines, and one framework update delivering 10,000 queued events.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/loop/World.h"
#include "framework/data/ConfigComponent.h"
#include "framework/data/DataRowReaders.h"
#include "framework/data/DataTableComponent.h"
#include "framework/data/LoadDataEvents.h"
#include "framework/event/EventComponent.h"
#include "testing/engine/TempFolder.h"
#include "testing/framework/FrameworkWorld.h"

using namespace framework;

namespace {

// Shaped like the widest start-up rows: ints and texts over ten columns.
class DRBench final : public DataRowBase {
public:
    int Id() const override { return id_; }
    // Cells are read strictly in order, so the calls must follow the columns written by
    // TableText(). A skipped or added read shifts each later member by one column.
    bool ParseDataRow(const std::string& line) override {
        DataRowTextReader cells(line);
        // Passes the first column, which is empty in data rows and holds # in the heading lines.
        cells.Skip();
        id_ = cells.ReadInt();
        // Passes the comment column, which no member stores.
        cells.Skip();
        value = cells.ReadInt();
        entityId = cells.ReadInt();
        skin1 = cells.ReadString();
        skin2 = cells.ReadString();
        slider1 = cells.ReadString();
        slider2 = cells.ReadString();
        showEntityId = cells.ReadInt();
        storeId = cells.ReadInt();
        volume = cells.ReadFloat();
        return true;
    }
    // Rows of this type come from text only; the binary form is refused.
    bool ParseDataRow(const uint8_t*, size_t) override { return false; }
    int value = 0, entityId = 0, showEntityId = 0, storeId = 0;
    std::string skin1, skin2, slider1, slider2;
    float volume = 0;

private:
    int id_ = 0;
};

constexpr int kTables = 16;
constexpr int kRows = 200;

std::string TableText() {
    std::string text =
        "#\tBench\n#\tId\t\tValue\tEntityId\tSkin1\tSkin2\tSlider1\tSlider2\tShowEntityId\tStoreId\tVolume\n";
    // Row 7 starts with an empty cell, then holds 7, comment, 700, 30007, Skin_Lower_7,
    // "Skin_Lower_b", Slider_7, Slider_b, 40007, 7 and 0.75. One text is in quotes, so the reader
    // meets both the quoted and the plain form.
    for (int id = 1; id <= kRows; ++id)
        text += "\t" + std::to_string(id) + "\tcomment\t" + std::to_string(id * 100) + "\t" +
                std::to_string(30000 + id) + "\tSkin_Lower_" + std::to_string(id) +
                "\t\"Skin_Lower_b\"\tSlider_" + std::to_string(id) + "\tSlider_b\t" +
                std::to_string(40000 + id) + "\t" + std::to_string(id) + "\t0.75\n";
    return text;
}

void BM_ParseSixteenTablesText(benchmark::State& state) {
    const std::string text = TableText();
    for (auto _ : state) {
        for (int t = 0; t < kTables; ++t) {
            // A new table each time, so no row meets an id left by an earlier parse. It is
            // destroyed inside the loop, which makes freeing its 200 rows part of the time.
            DataTable<DRBench> table("Frimble.DRBench", std::to_string(t));
            bool ok = table.ParseData(text);
            benchmark::DoNotOptimize(ok);
        }
    }
    // 16 * 200 = 3200 rows per iteration, so items per second reads as rows per second.
    state.SetItemsProcessed(state.iterations() * kTables * kRows);
}
BENCHMARK(BM_ParseSixteenTablesText)->Unit(benchmark::kMillisecond);

// The whole path: sixteen tables made and read from files through the framework's loader, until
// their sixteen loaded events have arrived.
void BM_LoadSixteenTablesText(benchmark::State& state) {
    engine::fixture::TempFolder root("frimble-bench-");
    const std::string text = TableText();
    std::vector<std::string> assets;
    for (int t = 0; t < kTables; ++t) {
        // Relative to the temporary folder: Write() puts the file there, and the file loader,
        // given the same root below, finds it by the same name.
        assets.push_back("Assets/GameMain/DataTables/Bench" + std::to_string(t) + ".txt");
        root.Write(assets.back(), text);
    }
    // CreateDataTable() is given the row type as this text, so the registration has to come before
    // the loop.
    DataRowRegistry::Register<DRBench>("Frimble.DRBench");
    for (auto _ : state) {
        state.PauseTiming();
        {
            // Built anew in each iteration, with the timer stopped, so that the tables "0" to "15"
            // can be created again and `loaded` starts from zero with its own subscription.
            framework::testing::FrameworkWorld fw;
            engine::World& world = fw.world;
            EventComponent& events = fw.events;
            auto& tables = fw.Add<DataTableComponent>();
            fw.base.fileLoader().SetRoot(root.path());
            int loaded = 0;
            events.Subscribe(LoadDataTableSuccessEventArgs::EventId(),
                             [&](const ObjectRef&, const EventArgs&) { ++loaded; });
            // Runs the new world's first frame before the timer starts, so start-up work does not
            // count as loading.
            world.Step(1.0f / 60.0f);
            state.ResumeTiming();
            for (int t = 0; t < kTables; ++t)
                tables.ReadData(tables.CreateDataTable("Frimble.DRBench", std::to_string(t)), assets[t], 100);
            world.Step(1.0f / 60.0f);  // the loader answers and the tables fill
            world.Step(1.0f / 60.0f);  // the loaded events arrive
            if (loaded != kTables)
                state.SkipWithError("not every table loaded");
            // Stopped before the brace closes, which keeps the teardown of the world and its
            // tables out of the time.
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kTables * kRows);
}
BENCHMARK(BM_LoadSixteenTablesText)->Unit(benchmark::kMillisecond);

// A config far larger than the shipped one: the duplicate check must stay linear in the lines.
void BM_ParseFortyThousandConfigLines(benchmark::State& state) {
    constexpr int kLines = 40000;
    std::string text = "#\tBench config\n";
    // The names are all different, so no line ends the duplicate check early. Comparing each name
    // with all earlier ones would take about 800 million comparisons for 40,000 lines.
    for (int i = 0; i < kLines; ++i)
        text += "\tBench.Value" + std::to_string(i) + "\tcomment\t" + std::to_string(i) + "\n";
    for (auto _ : state) {
        state.PauseTiming();
        {
            // A config that had already parsed this text would hold every name, and the next parse
            // would meet only duplicates; hence a new one per iteration, made and destroyed with
            // the timer stopped.
            framework::testing::FrameworkWorld fw;
            auto& config = fw.Add<ConfigComponent>();
            state.ResumeTiming();
            if (!config.ParseData(text))
                state.SkipWithError("the config did not parse");
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_ParseFortyThousandConfigLines)->Unit(benchmark::kMillisecond);

class BenchEventArgs final : public EventArgsOf<BenchEventArgs> {
public:
    // Instances come from the pool rather than from new, and `value` is set on each one because a
    // pooled object may have been used before.
    static BenchEventArgs* Create(int v) {
        auto* e = ReferencePool::Acquire<BenchEventArgs>();
        e->value = v;
        return e;
    }
    // Puts the object back to its initial state, so a reused one does not carry the value of an
    // earlier event.
    void Clear() override { value = 0; }
    int value = 0;
};

// 10,000 events fired in one frame, delivered by one framework update to two handlers each and
// handed back to the pool. Only the delivery is timed.
void BM_DispatchTenThousandQueuedEvents(benchmark::State& state) {
    framework::testing::FrameworkWorld fw;
    EventComponent& events = fw.events;
    long sum = 0;
    int count = 0;
    events.Subscribe(BenchEventArgs::EventId(), [&](const ObjectRef&, const EventArgs& e) {
        // The cast holds because this handler is subscribed under BenchEventArgs's own event id.
        // One iteration adds 0 + 1 + ... + 9999 = 49,995,000.
        sum += static_cast<const BenchEventArgs&>(e).value;
    });
    events.Subscribe(BenchEventArgs::EventId(), [&](const ObjectRef&, const EventArgs&) { ++count; });
    // As many as one iteration fires. Delivery hands them back, so the same 10,000 objects serve
    // each round.
    ReferencePool::Add<BenchEventArgs>(10000);
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 10000; ++i)
            events.Fire(&events, BenchEventArgs::Create(i));
        state.ResumeTiming();
        // Called on the component itself and not through world.Step(), so the rest of a frame is
        // not measured.
        events.FrameworkUpdate(1.0f / 60.0f, 1.0f / 60.0f);
    }
    // Makes the handlers' results count as used, so the compiler can't drop their work.
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(count);
    // Counts events, not handler calls, of which there are 20,000 per iteration.
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_DispatchTenThousandQueuedEvents)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
