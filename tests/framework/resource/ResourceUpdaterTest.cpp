#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetLoader.h"
#include "engine/core/Log.h"
#include "framework/resource/ResourceComponent.h"
#include "framework/resource/ResourceUpdateEvents.h"
#include "tests/framework/FrameworkFixture.h"

using namespace framework;
using framework::testing::TempFolder;
using framework::testing::TestFramework;

namespace {

constexpr const char* kConfig = "Assets/GameMain/Configs/DefaultConfig.txt";
constexpr const char* kTable = "Assets/GameMain/DataTables/Level.txt";
constexpr const char* kSprite = "Assets/GameMain/UI/Logo.txt";

// A packaged build (one asset root), a local update folder and a read-write folder.
struct UpdateWorld : TestFramework {
    TempFolder packaged;
    TempFolder remote;
    TempFolder local;
    ResourceComponent& resources;
    std::vector<std::string> heard;
    std::string versionList;

    UpdateWorld() : resources(Add<ResourceComponent>()) {
        world.Service<engine::AssetLoader>().SetRoots(engine::AssetRoots({packaged.path()}));
        base.SetResourceMode(ResourceMode::Updatable);
        resources.SetUpdatePrefixUri("file://" + remote.path().string());
        resources.Updater().SetReadWritePath(local.path());
        packaged.Write(kConfig, "old config");
        packaged.Write(kSprite, "logo");  // unchanged: the packaged copy is the listed one
        remote.Write(kConfig, "new config");
        remote.Write(kTable, "new table");
        remote.Write(kSprite, "logo");
        nlohmann::json list = {{"internalResourceVersion", 4}, {"resources", nlohmann::json::array()}};
        for (const char* name : {kConfig, kTable, kSprite}) {
            std::string bytes = remote.Read(name);
            list["resources"].push_back(
                {{"name", name}, {"length", bytes.size()}, {"hashCode", static_cast<int32_t>(Crc32(bytes))}});
        }
        versionList = list.dump();
        remote.Write(ResourceUpdater::kVersionListFileName, versionList);

        events.Subscribe(
            ResourceUpdateStartEventArgs::EventId(), [this](const ObjectRef&, const EventArgs& e) {
                const auto& s = static_cast<const ResourceUpdateStartEventArgs&>(e);
                heard.push_back("start " + s.Name() + " retry " + std::to_string(s.RetryCount()));
            });
        events.Subscribe(ResourceUpdateSuccessEventArgs::EventId(),
                         [this](const ObjectRef&, const EventArgs& e) {
                             const auto& s = static_cast<const ResourceUpdateSuccessEventArgs&>(e);
                             heard.push_back("success " + s.Name() + " " + std::to_string(s.Length()));
                         });
        events.Subscribe(ResourceUpdateFailureEventArgs::EventId(),
                         [this](const ObjectRef&, const EventArgs& e) {
                             const auto& f = static_cast<const ResourceUpdateFailureEventArgs&>(e);
                             heard.push_back("failure " + f.Name() + " " + std::to_string(f.RetryCount()) +
                                             "/" + std::to_string(f.TotalRetryCount()));
                         });
        events.Subscribe(ResourceVerifyFailureEventArgs::EventId(), [this](const ObjectRef&,
                                                                           const EventArgs& e) {
            heard.push_back("verify failure " + static_cast<const ResourceVerifyFailureEventArgs&>(e).Name());
        });
    }

    int Length() const { return static_cast<int>(versionList.size()); }
    int Hash() const { return static_cast<int32_t>(Crc32(versionList)); }
};

TEST(ResourceUpdater, Crc32IsTheUsualOne) {
    EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(Crc32(""), 0u);
}

TEST(ResourceUpdater, TakesTheVersionListOnlyWhenItIsTheAnnouncedOne) {
    UpdateWorld fw;
    EXPECT_EQ(fw.resources.CheckVersionList(4), CheckVersionListResult::NeedUpdate);
    std::vector<std::string> outcome;
    UpdateVersionListCallbacks callbacks;
    callbacks.success = [&](const std::string& path, const std::string& uri) {
        outcome.push_back("success " + path + " from " + uri);
    };
    callbacks.failure = [&](const std::string&, const std::string& error) { outcome.push_back(error); };
    fw.resources.UpdateVersionList(fw.Length(), fw.Hash() + 1, fw.Length(), fw.Hash(), callbacks);
    fw.resources.UpdateVersionList(fw.Length() - 1, fw.Hash(), fw.Length(), fw.Hash(), callbacks);
    EXPECT_TRUE(outcome.empty());
    fw.Step();
    ASSERT_EQ(outcome.size(), 2u);
    EXPECT_NE(outcome[0].find("hash code"), std::string::npos) << outcome[0];
    EXPECT_NE(outcome[1].find("bytes long"), std::string::npos) << outcome[1];
    EXPECT_EQ(fw.resources.CheckVersionList(4), CheckVersionListResult::NeedUpdate);

    fw.resources.UpdateVersionList(fw.Length(), fw.Hash(), fw.Length(), fw.Hash(), callbacks);
    fw.Step();
    ASSERT_EQ(outcome.size(), 3u);
    EXPECT_EQ(outcome[2].rfind("success " + (fw.local / ResourceUpdater::kVersionListFileName).string(), 0),
              0u)
        << outcome[2];
    EXPECT_EQ(fw.resources.CheckVersionList(4), CheckVersionListResult::Updated);
    EXPECT_EQ(fw.resources.CheckVersionList(5), CheckVersionListResult::NeedUpdate);

    fw.resources.SetUpdatePrefixUri("https://example.invalid/res");
    fw.resources.UpdateVersionList(fw.Length(), fw.Hash(), fw.Length(), fw.Hash(), callbacks);
    fw.Step();
    EXPECT_NE(outcome.back().find("local folders only"), std::string::npos);
}

TEST(ResourceUpdater, ChecksUpdatesAndVerifiesTheResources) {
    UpdateWorld fw;
    fw.resources.UpdateVersionList(fw.Length(), fw.Hash(), fw.Length(), fw.Hash(), {});
    std::vector<std::string> outcome;
    fw.resources.CheckResources([&](int moved, int removed, int count, int64_t length, int64_t compressed) {
        outcome.push_back("checked " + std::to_string(moved) + " " + std::to_string(removed) + " " +
                          std::to_string(count) + " " + std::to_string(length) + " " +
                          std::to_string(compressed));
    });
    fw.Step();  // the version list is taken, then the resources checked against it
    // The config and the table differ from the packaged build; the logo is the same.
    ASSERT_EQ(outcome, (std::vector<std::string>{"checked 0 0 2 19 19"}));
    EXPECT_EQ(fw.resources.Updater().UpdateWaitingCount(), 2u);

    fw.resources.UpdateResources(
        [&](const std::string&, bool result) { outcome.push_back(result ? "updated" : "update failed"); });
    fw.Step(3);  // one resource per update
    EXPECT_EQ(outcome.back(), "updated");
    EXPECT_EQ(fw.heard,
              (std::vector<std::string>{
                  "start " + std::string(kConfig) + " retry 0", "success " + std::string(kConfig) + " 10",
                  "start " + std::string(kTable) + " retry 0", "success " + std::string(kTable) + " 9"}));
    EXPECT_EQ(fw.local.Read(kConfig), "new config");

    // Loads now find the updated file first.
    std::string loaded;
    LoadAssetCallbacks callbacks;
    callbacks.success = [&](const std::string&, engine::AssetBytes& bytes, float, const ObjectRef&) {
        loaded = std::string(engine::AsText(bytes));
    };
    fw.resources.LoadAsset(kConfig, callbacks);
    fw.Step();
    EXPECT_EQ(loaded, "new config");

    // A damaged update is found, deleted and fails the verification.
    fw.heard.clear();
    fw.local.Write(kTable, "damaged!!");
    fw.resources.VerifyResources(
        [&](bool result) { outcome.push_back(result ? "verified" : "verify failed"); });
    fw.Step(2);
    EXPECT_EQ(outcome.back(), "verify failed");
    EXPECT_EQ(fw.heard, (std::vector<std::string>{"verify failure " + std::string(kTable)}));
    EXPECT_FALSE(std::filesystem::exists(fw.local / kTable));
}

TEST(ResourceUpdater, AResourceThatNeverArrivesFailsAfterItsRetries) {
    UpdateWorld fw;
    fw.remote.Write(kTable, "not the listed table");  // the list still names the old bytes
    fw.resources.UpdateVersionList(fw.Length(), fw.Hash(), fw.Length(), fw.Hash(), {});
    fw.Step();
    fw.resources.CheckResources({});
    fw.Step();
    bool result = true;
    bool done = false;
    fw.resources.UpdateResources([&](const std::string&, bool r) {
        result = r;
        done = true;
    });
    fw.Step(6);
    EXPECT_TRUE(done);
    EXPECT_FALSE(result);
    const std::string table = kTable;
    EXPECT_EQ(fw.heard,
              (std::vector<std::string>{
                  "start " + std::string(kConfig) + " retry 0", "success " + std::string(kConfig) + " 10",
                  "start " + table + " retry 0", "failure " + table + " 1/3", "start " + table + " retry 1",
                  "failure " + table + " 2/3", "start " + table + " retry 2", "failure " + table + " 3/3"}));

    engine::Log::Capture capture;
    UpdateWorld unchecked;
    unchecked.resources.UpdateResources({});
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "before they are checked"));
}

}  // namespace
