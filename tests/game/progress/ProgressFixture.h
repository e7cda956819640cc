// A run of the game as far as progress goes: a world with the framework components on the entry
// object (as the app builds it), GameEntry, the five progress components and the level component
// (the stars read the current level's row and the level count from it, wired as the composition
// root wires them), a data folder that
// outlives the run (so a second run is a relaunch), the launch's reading of the stored progress,
// and the real tables loaded through DataTableExtension.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/loop/World.h"
#include "framework/base/BaseComponent.h"
#include "framework/core/Json.h"
#include "framework/data/DataNodeComponent.h"
#include "framework/data/DataTableComponent.h"
#include "framework/data/LoadDataEvents.h"
#include "framework/data/SettingComponent.h"
#include "framework/data/SettingFile.h"
#include "framework/event/EventComponent.h"
#include "framework/localization/LocalizationComponent.h"
#include "game/progress/CoinComponent.h"
#include "game/progress/ScoreComponent.h"
#include "game/progress/SkinComponent.h"
#include "game/progress/StarComponent.h"
#include "game/progress/StockComponent.h"
#include "game/run/LevelComponent.h"
#include "game/shell/AssetUtility.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameHelpers.h"
#include "game/shell/data/DataTableExtension.h"
#include "game/shell/events/CustomEventArgs.h"
#include "testing/game/GameFrameworkWorld.h"
#include "tests/framework/FrameworkFixture.h"

namespace frimble::progresstest {

namespace Key = Constant::Setting;

// The tables the progress and level components read.
inline constexpr const char* kTables[] = {"Level", "SkinFrimbleLower", "SkinFrimbleUpper",
                                          "SkinFrimbleUnlockSequence"};

// One custom event as a listener saw it.
struct Heard {
    CustomEventId id;
    int value;
    bool operator==(const Heard&) const = default;
};

// One process of the game: made, launched, stepped, and gone with its world.
struct GameRun {
    // Built asleep, so that every component is in place before any of them wakes.
    harness::GameFrameworkWorld scene{{.persistent = true}};
    engine::World& world = scene.world;
    engine::GameObject& entry = scene.root;
    framework::BaseComponent& base = scene.base;
    framework::DataNodeComponent& dataNode = scene.Add<framework::DataNodeComponent>();
    framework::DataTableComponent& tables = scene.Add<framework::DataTableComponent>();
    framework::EventComponent& events = scene.events;
    framework::LocalizationComponent& localization = scene.Add<framework::LocalizationComponent>();
    framework::SettingComponent& setting = scene.Add<framework::SettingComponent>();
    GameEntry& gameEntry = scene.Add<GameEntry>();
    CoinComponent& coin = scene.Add<CoinComponent>();
    ScoreComponent& score = scene.Add<ScoreComponent>();
    StockComponent& stock = scene.Add<StockComponent>();
    StarComponent& star = scene.Add<StarComponent>();
    SkinComponent& skin = scene.Add<SkinComponent>();
    LevelComponent& level = scene.Add<LevelComponent>();
    std::vector<Heard> heard;  // every CustomEventArgs<int>, in delivery order
    std::vector<std::string> tableFailures;
    size_t tablesAnswered = 0;

    GameRun(const std::filesystem::path& dataFolder, const std::filesystem::path& assetRoot) {
        base.fileLoader().SetRoot(assetRoot);
        setting.SetDataFolder(dataFolder);
        star.SetLevelSource(&LevelComponent::CurrentRealResDataLevel, &LevelComponent::CurrentWholeResLevel);
        scene.Wake();
        InstallGameHelpers(localization);
        events.Subscribe(CustomEventArgs<int>::EventId(),
                         [this](const framework::ObjectRef&, const framework::EventArgs& e) {
                             const auto& custom = static_cast<const CustomEventArgs<int>&>(e);
                             heard.push_back({custom.CustomId, custom.Value});
                         });
        events.Subscribe(
            framework::LoadDataTableSuccessEventArgs::EventId(),
            [this](const framework::ObjectRef&, const framework::EventArgs&) { ++tablesAnswered; });
        events.Subscribe(
            framework::LoadDataTableFailureEventArgs::EventId(),
            [this](const framework::ObjectRef&, const framework::EventArgs& e) {
                ++tablesAnswered;
                tableFailures.push_back(
                    static_cast<const framework::LoadDataTableFailureEventArgs&>(e).ErrorMessage());
            });
        Step();  // every component starts; the entry object fills its slots
    }
    ~GameRun() { framework::Utility::Json::SetJsonHelper(nullptr); }

    void Step(int frames = 1) { scene.Step(frames); }

    // What the launch procedure does with the stored progress, in its order.
    void Launch() {
        coin.SetAllCoin(setting.GetInt(Key::GameCoin, 0));
        score.SetBestScore(setting.GetInt(Key::BestScore, 0));
        stock.InitHintCount(setting.GetInt(Key::StockHint, 1));
        star.InitStarGroup(setting.GetObject<std::vector<int>>(Key::StarGroup, std::vector<int>{0}));
        skin.Init();
        skin.InitFrimbleUpperCurrentIndex(setting.GetInt(Key::SkinFrimbleUpperCurrentId, 3));
        skin.InitFrimbleUpperUnlockedIndexGroup(setting.GetObject<std::vector<int>>(
            Key::SkinFrimbleUpperUnlockedIndexGroup, std::vector<int>{3}));
        skin.InitFrimbleLowerCurrentIndex(setting.GetInt(Key::SkinFrimbleLowerCurrentId, 1));
        skin.InitFrimbleLowerUnlockedIndexGroup(setting.GetObject<std::vector<int>>(
            Key::SkinFrimbleLowerUnlockedIndexGroup, std::vector<int>{1}));
        skin.InitFrimbleUnlockingIndex(setting.GetInt(Key::SkinFrimbleUnlockingId, 10005));
        skin.InitFrimbleUnlockingPercent(setting.GetInt(Key::SkinFrimbleUnlockingPercent, 0));
    }

    // The preload's table loads, and the frames until every one has answered and the star list's
    // 10 ms fill-up has run.
    void LoadTables() {
        for (const char* name : kTables)
            DataTableExtension::LoadDataTable(tables, name, AssetUtility::GetDataTableAsset(name, false));
        for (int i = 0; i < 30 && tablesAnswered < std::size(kTables); ++i)
            Step();
        ASSERT_EQ(tablesAnswered, std::size(kTables));
        ASSERT_TRUE(tableFailures.empty()) << tableFailures.front();
        Step(3);
    }

    // The events heard so far, forgotten.
    std::vector<Heard> TakeHeard() { return std::exchange(heard, {}); }
};

class ProgressTest : public ::testing::Test {
protected:
    ProgressTest() { run = std::make_unique<GameRun>(data.path(), FRIMBLE_SOURCE_DIR); }

    // A new process on the same data folder (and asset root).
    void Relaunch(std::filesystem::path assetRoot = FRIMBLE_SOURCE_DIR) {
        run.reset();
        run = std::make_unique<GameRun>(data.path(), assetRoot);
    }
    // Launches and loads the tables.
    void StartGame() {
        run->Launch();
        run->LoadTables();
        run->TakeHeard();
    }

    // What is on disk now, read afresh.
    nlohmann::json Stored() const { return framework::SettingFile(data.path()).Load(); }
    std::vector<int> StoredList(const char* key) const {
        nlohmann::json all = Stored();
        if (!all.contains(key) || !all[key].is_string())
            return {-999};
        return nlohmann::json::parse(all[key].get<std::string>()).get<std::vector<int>>();
    }
    int StoredInt(const char* key) const {
        nlohmann::json all = Stored();
        return all.contains(key) ? all[key].get<int>() : -999;
    }
    // Counts the saves of the settings store from now on.
    int* CountSaves() {
        saves = 0;
        run->setting.file().SetStageHookForTests([this](framework::SettingFile::SaveStage stage) {
            if (stage == framework::SettingFile::SaveStage::Replaced)
                ++saves;
        });
        return &saves;
    }
    // An asset root with the shipped tables, some replaced by the given texts.
    std::filesystem::path AssetsWith(const std::map<std::string, std::string>& replaced) {
        for (const char* name : kTables) {
            std::string relative = AssetUtility::GetDataTableAsset(name, false);
            auto it = replaced.find(name);
            if (it != replaced.end()) {
                assets.Write(relative, it->second);
            } else {
                std::ifstream source(std::filesystem::path(FRIMBLE_SOURCE_DIR) / relative, std::ios::binary);
                std::stringstream text;
                text << source.rdbuf();
                assets.Write(relative, text.str());
            }
        }
        return assets.path();
    }

    framework::testing::TempFolder data;
    framework::testing::TempFolder assets;
    std::unique_ptr<GameRun> run;
    int saves = 0;
};

}  // namespace frimble::progresstest
