// Game shell figures: the start-up data load (the sixteen shipped tables, DefaultConfig and the
// English dictionary, read through the real stores, the file loader and the game's row classes and
// dictionary parser), and parsing the shipped dictionary text alone.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/assets/AssetPath.h"
#include "engine/core/Log.h"
#include "engine/loop/World.h"
#include "framework/data/ConfigComponent.h"
#include "framework/data/DataTableComponent.h"
#include "framework/data/LoadDataEvents.h"
#include "framework/localization/LocalizationComponent.h"
#include "game/shell/AssetUtility.h"
#include "game/shell/Constant.h"
#include "game/shell/GameHelpers.h"
#include "game/shell/data/DataTableExtension.h"
#include "game/shell/data/XmlLocalizationHelper.h"
#include "game/shell/datatable/DataRows.h"
#include "testing/framework/FrameworkWorld.h"

using namespace frimble;

namespace {

// The folder that holds the shipped content (the source tree, found from the executable).
std::filesystem::path ContentRoot() {
    // The folders are tried in the order the asset roots give them, and the first that holds the
    // Road table is taken as the content root. Only that one table is looked for, so a folder with
    // a partial copy of the content would also be picked.
    const engine::AssetRoots roots = engine::AssetRoots::Default();
    for (const auto& folder : roots.folders())
        if (std::filesystem::exists(folder / AssetUtility::GetDataTableAsset("Road", false)))
            return folder;
    // An empty path means that no folder qualified; BM_StartUpDataLoad tests for it before any
    // timing.
    return {};
}

void BM_StartUpDataLoad(benchmark::State& state) {
    const std::filesystem::path root = ContentRoot();
    if (root.empty()) {
        state.SkipWithError("the shipped content was not found");
        return;
    }
    // One answer per table, plus one for the config and one for the dictionary: with sixteen
    // tables, 16 + 2 = 18.
    const size_t expected = std::size(kGameDataTableNames) + 2;
    for (auto _ : state) {
        // The world and its components are built anew in each iteration, so every pass loads into
        // empty stores. Their construction and teardown are therefore part of the measured time.
        framework::testing::FrameworkWorld fw;
        engine::World& world = fw.world;
        framework::EventComponent& events = fw.events;
        auto& tables = fw.Add<framework::DataTableComponent>();
        auto& config = fw.Add<framework::ConfigComponent>();
        auto& localization = fw.Add<framework::LocalizationComponent>();
        // The asset names are joined to this root, as in ContentRoot, so it has to be set before
        // the first read is requested.
        fw.base.fileLoader().SetRoot(root);
        InstallGameHelpers(localization);
        localization.SetLanguage(framework::Language::English);
        size_t answered = 0, failed = 0;
        // A failure counts as an answer too, so a bad file ends the wait below early instead of
        // using up its frames. With one failure among 18 reads, answered reaches 18 and failed is
        // 1.
        auto count = [&](bool ok) {
            ++answered;
            failed += ok ? 0 : 1;
        };
        // All six handlers are in place before the first read is requested, so an answer cannot
        // slip by uncounted and leave the total short.
        events.Subscribe(framework::LoadDataTableSuccessEventArgs::EventId(),
                         [&](auto&, auto&) { count(true); });
        events.Subscribe(framework::LoadDataTableFailureEventArgs::EventId(),
                         [&](auto&, auto&) { count(false); });
        events.Subscribe(framework::LoadConfigSuccessEventArgs::EventId(),
                         [&](auto&, auto&) { count(true); });
        events.Subscribe(framework::LoadConfigFailureEventArgs::EventId(),
                         [&](auto&, auto&) { count(false); });
        events.Subscribe(framework::LoadDictionarySuccessEventArgs::EventId(),
                         [&](auto&, auto&) { count(true); });
        events.Subscribe(framework::LoadDictionaryFailureEventArgs::EventId(),
                         [&](auto&, auto&) { count(false); });

        config.ReadData(AssetUtility::GetConfigAsset("DefaultConfig", false),
                        Constant::AssetPriority::ConfigAsset, {});
        for (std::string_view name : kGameDataTableNames)
            DataTableExtension::LoadDataTable(tables, name, AssetUtility::GetDataTableAsset(name, false));
        localization.ReadData(AssetUtility::GetDictionaryAsset("English", "Default", false),
                              Constant::AssetPriority::DictionaryAsset, {});
        // The wait stops as soon as the last answer is in, so the time covers just the frames the
        // load needs. The limit of ten keeps a read that never answers from hanging the benchmark.
        for (int frame = 0; frame < 10 && answered < expected; ++frame)
            world.Step(1.0f / 60.0f);
        // A partial load would show up as a fast one, so it fails the run instead. The return is
        // needed because SkipWithError does not leave a range-based loop by itself.
        if (answered != expected || failed != 0) {
            state.SkipWithError("the start-up data did not load");
            return;
        }
    }
}
BENCHMARK(BM_StartUpDataLoad)->Unit(benchmark::kMicrosecond);

// Reads the file once into memory before the loop, so disk access stays out of the figure. The
// text is the Chinese dictionary, not the English one that the start-up benchmark loads.
void BM_ParseShippedDictionary(benchmark::State& state) {
    const std::filesystem::path root = ContentRoot();
    std::ifstream file(root / AssetUtility::GetDictionaryAsset("ChineseSimplified", "Default", false));
    // A stream that failed to open yields no characters, so the one test for empty text covers
    // both a missing and an empty file.
    const std::string text((std::istreambuf_iterator<char>(file)), {});
    if (text.empty()) {
        state.SkipWithError("the shipped dictionary was not found");
        return;
    }
    engine::World world;
    auto& localization = world.CreateGameObject("Framework").AddComponent<framework::LocalizationComponent>();
    localization.SetLanguage(framework::Language::ChineseSimplified);
    XmlLocalizationHelper helper;
    for (auto _ : state) {
        // Entries from the previous pass are dropped first, so each pass fills an empty store
        // rather than meeting its own keys again. The removal is inside the timed part.
        localization.RemoveAllRawStrings();
        benchmark::DoNotOptimize(helper.ParseData(localization, text, {}));
    }
    // Gives the throughput in bytes per second: 1,000 passes over a text of 20,000 bytes count as
    // 20,000,000 bytes.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseShippedDictionary)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
