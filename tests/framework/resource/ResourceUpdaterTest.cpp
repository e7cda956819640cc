/*
 * Runs the whole resource update against a loopback HTTP server: take a version list, check the
 * resources against it, download what differs, and verify the result. The fixture publishes files,
 * builds the list from their lengths and hashes, and records update events as short strings in the
 * order heard. The steps depend on each other, so a list must be taken before the check, and the
 * check must finish before the update. Answers arrive over later frames, so the tests step the
 * world until a callback has run. The failure cases show that refused data never replaces what is
 * already in the read-write folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetLoader.h"
#include "engine/core/Log.h"
#include "framework/download/DownloadComponent.h"
#include "framework/resource/ResourceComponent.h"
#include "framework/resource/ResourceUpdateEvents.h"
#include "testing/framework/LoopbackHttpServer.h"
#include "testing/framework/StepUntil.h"
#include "tests/framework/FrameworkFixture.h"

using namespace framework;
using framework::testing::LoopbackHttpServer;
using framework::testing::StepUntil;
using framework::testing::TempFolder;
using framework::testing::TestFramework;

namespace {

// The three names cover the cases of a check: the config is packaged with other content, the table
// isn't packaged at all, and the sprite is packaged unchanged.
constexpr const char* kConfig = "Assets/GameMain/Configs/DefaultConfig.txt";
constexpr const char* kTable = "Assets/GameMain/DataTables/Level.txt";
constexpr const char* kSprite = "Assets/GameMain/UI/Logo.txt";

// A packaged build (one asset root), an update server on 127.0.0.1 and a read-write folder.
struct UpdateWorld : TestFramework {
    TempFolder packaged;
    TempFolder local;
    LoopbackHttpServer server;
    ResourceComponent& resources;
    DownloadComponent& downloads;
    std::vector<std::string> heard;
    // The exact text served as the version list. Its announced length and hash are computed from
    // this string, so it must not be changed on its own.
    std::string versionList;

    UpdateWorld() : resources(Add<ResourceComponent>()), downloads(Add<DownloadComponent>()) {
        world.Service<engine::AssetLoader>().SetRoots(engine::AssetRoots({packaged.path()}));
        base.SetResourceMode(ResourceMode::Updatable);
        resources.SetUpdatePrefixUri(server.Url("/res/"));
        resources.Updater().SetReadWritePath(local.path());
        packaged.Write(kConfig, "old config");
        packaged.Write(kSprite, "logo");  // unchanged: the packaged copy is the listed one
        // Publishing comes before the list is built, because the loop below turns the published
        // entries into the list.
        Publish(kConfig, "new config");
        Publish(kTable, "new table");
        Publish(kSprite, "logo");
        nlohmann::json list = {{"internalResourceVersion", 4}, {"resources", nlohmann::json::array()}};
        // The hash is written as a signed 32-bit number, so a CRC with the top bit set appears
        // negative: 0xCBF43926 would be listed as -873187034.
        for (const auto& [name, bytes] : published)
            list["resources"].push_back(
                {{"name", name}, {"length", bytes.size()}, {"hashCode", static_cast<int32_t>(Crc32(bytes))}});
        versionList = list.dump();
        server.Serve(std::string("/res/") + ResourceUpdater::kVersionListFileName, {.body = versionList});

        events.Subscribe(
            ResourceUpdateStartEventArgs::EventId(), [this](const ObjectRef&, const EventArgs& e) {
                // The cast relies on the subscription: this handler is registered under the id of
                // that one event type.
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
                             // Failures are counted from 1 and starts from 0, so the first try
                             // gives "retry 0" and then, if it fails, "1/3".
                             heard.push_back("failure " + f.Name() + " " + std::to_string(f.RetryCount()) +
                                             "/" + std::to_string(f.TotalRetryCount()));
                             errors.push_back(f.ErrorMessage());
                         });
        events.Subscribe(ResourceVerifyFailureEventArgs::EventId(), [this](const ObjectRef&,
                                                                           const EventArgs& e) {
            heard.push_back("verify failure " + static_cast<const ResourceVerifyFailureEventArgs&>(e).Name());
        });
    }

    // What the version list names; the server serves these bytes unless a test changes them.
    void Publish(const std::string& name, const std::string& bytes) {
        // Adds an entry for the list as well as serving the bytes. Tests that want the server to
        // disagree with the list call Serve directly, which leaves the entry alone.
        published.emplace_back(name, bytes);
        server.Serve("/res/" + name, {.body = bytes});
    }
    int Length() const { return static_cast<int>(versionList.size()); }
    // The same signed form as the hashes inside the list.
    int Hash() const { return static_cast<int32_t>(Crc32(versionList)); }

    // Takes the version list and checks the resources against it.
    bool TakeListAndCheck() {
        // No failure callback is set, so a refused list leaves this false and shows up as
        // StepUntil giving up.
        bool listed = false;
        UpdateVersionListCallbacks callbacks;
        callbacks.success = [&](const std::string&, const std::string&) { listed = true; };
        resources.UpdateVersionList(Length(), Hash(), Length(), Hash(), callbacks);
        if (!StepUntil(*this, [&] { return listed; }))
            return false;
        bool checked = false;
        resources.CheckResources([&](int, int, int, int64_t, int64_t) { checked = true; });
        return StepUntil(*this, [&] { return checked; });
    }
    // Updates the checked resources; the result, or nullopt when no answer came.
    std::optional<bool> Update() {
        // Keeps "answered with false" apart from "never answered", which a plain bool could not.
        std::optional<bool> result;
        resources.UpdateResources([&](const std::string&, bool r) { result = r; });
        StepUntil(*this, [&] { return result.has_value(); });
        return result;
    }

    // A vector keeps the order of publishing, so the list names the config, then the table, then
    // the sprite.
    std::vector<std::pair<std::string, std::string>> published;
    std::vector<std::string> errors;
};

TEST(ResourceUpdater, Crc32IsTheUsualOne) {
    // The standard check value of CRC-32, the CRC of these nine digits. Another polynomial or bit
    // order would give a different number.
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
    // Remembers how many outcomes there were, so that an answer to this call isn't confused with
    // an earlier one. The wait ends on success or failure alike, and the newest outcome is
    // returned.
    auto update = [&](int length, int hash) {
        const size_t before = outcome.size();
        fw.resources.UpdateVersionList(length, hash, length, hash, callbacks);
        EXPECT_EQ(outcome.size(), before);  // never inside the call
        EXPECT_TRUE(StepUntil(fw, [&] { return outcome.size() > before; }));
        return outcome.back();
    };
    // Length and hash must both match: here the hash is off by one with the right length, and next
    // the length is off by one with the right hash.
    EXPECT_NE(update(fw.Length(), fw.Hash() + 1).find("not the listed one"), std::string::npos);
    EXPECT_NE(update(fw.Length() - 1, fw.Hash()).find("not the listed one"), std::string::npos);
    EXPECT_EQ(fw.resources.CheckVersionList(4), CheckVersionListResult::NeedUpdate);

    const std::string taken = update(fw.Length(), fw.Hash());
    // Finding the text by rfind at position 0 is a starts-with test, so whatever follows the
    // address in the outcome doesn't matter.
    EXPECT_EQ(taken.rfind("success " + (fw.local / ResourceUpdater::kVersionListFileName).string() +
                              " from " + fw.server.Url("/res/VersionList.json"),
                          0),
              0u)
        << taken;
    EXPECT_EQ(fw.resources.CheckVersionList(4), CheckVersionListResult::Updated);
    // The list taken carries version 4, so asking for 5 calls for an update even though a valid
    // list is held.
    EXPECT_EQ(fw.resources.CheckVersionList(5), CheckVersionListResult::NeedUpdate);

    // A damaged list (announced as it is), a server that answers with an error and one that is
    // not there at all: each fails and the list taken before stays.
    const std::string damaged = "{\"internalResourceVersion\": 5, \"resources\": [";
    fw.server.Serve("/res/VersionList.json", {.body = damaged});
    // Length and hash are those of the damaged text, so it passes the comparison with the
    // announcement and fails only when it is parsed.
    EXPECT_NE(update(static_cast<int>(damaged.size()), static_cast<int32_t>(Crc32(damaged)))
                  .find("can not be read"),
              std::string::npos);
    fw.resources.SetUpdatePrefixUri(fw.server.Url("/gone"));
    EXPECT_NE(update(fw.Length(), fw.Hash()).find("HTTP 404"), std::string::npos);
    fw.resources.SetUpdatePrefixUri("http://127.0.0.1:1/res");
    // The text of a refused connection depends on the platform, so the test only asks that there
    // is one.
    EXPECT_FALSE(update(fw.Length(), fw.Hash()).empty());
    EXPECT_EQ(fw.resources.CheckVersionList(4), CheckVersionListResult::Updated);
    // The temporary file of a failed list download is gone too, not just kept from replacing the
    // list.
    EXPECT_FALSE(std::filesystem::exists(fw.local / "VersionList.json.update"));
}

TEST(ResourceUpdater, ChecksUpdatesAndVerifiesTheResources) {
    UpdateWorld fw;
    // Passes no callbacks, so the wait below polls the version check instead.
    fw.resources.UpdateVersionList(fw.Length(), fw.Hash(), fw.Length(), fw.Hash(), {});
    ASSERT_TRUE(
        StepUntil(fw, [&] { return fw.resources.CheckVersionList(4) == CheckVersionListResult::Updated; }));
    std::vector<std::string> outcome;
    // The expected "0 0 2 19 19" means nothing moved or removed and two files to update. "new
    // config" has 10 bytes and "new table" 9, which makes 19, and the second length is the same.
    fw.resources.CheckResources([&](int moved, int removed, int count, int64_t length, int64_t compressed) {
        outcome.push_back("checked " + std::to_string(moved) + " " + std::to_string(removed) + " " +
                          std::to_string(count) + " " + std::to_string(length) + " " +
                          std::to_string(compressed));
    });
    fw.Step(2);
    // The config and the table differ from the packaged build; the logo is the same.
    ASSERT_EQ(outcome, (std::vector<std::string>{"checked 0 0 2 19 19"}));
    EXPECT_EQ(fw.resources.Updater().UpdateWaitingCount(), 2u);

    EXPECT_EQ(fw.Update(), true);
    // The sprite appears in no event, since its packaged copy already matches the list.
    EXPECT_EQ(fw.heard,
              (std::vector<std::string>{
                  "start " + std::string(kConfig) + " retry 0", "success " + std::string(kConfig) + " 10",
                  "start " + std::string(kTable) + " retry 0", "success " + std::string(kTable) + " 9"}));
    EXPECT_EQ(fw.local.Read(kConfig), "new config");
    EXPECT_EQ(fw.downloads.WaitingCount(), 0u);

    // Loads now find the updated file first.
    std::string loaded;
    LoadAssetCallbacks callbacks;
    callbacks.success = [&](const std::string&, engine::AssetBytes& bytes, float, const ObjectRef&) {
        loaded = std::string(engine::AsText(bytes));
    };
    fw.resources.LoadAsset(kConfig, callbacks);
    fw.Step();
    // The packaged root still holds "old config", so this result shows that the read-write copy
    // takes precedence.
    EXPECT_EQ(loaded, "new config");

    // A damaged update is found, deleted and fails the verification.
    fw.heard.clear();
    // Nine bytes like "new table", so the length still matches and only the hash can reveal the
    // damage.
    fw.local.Write(kTable, "damaged!!");
    fw.resources.VerifyResources(
        [&](bool result) { outcome.push_back(result ? "verified" : "verify failed"); });
    fw.Step(2);
    EXPECT_EQ(outcome.back(), "verify failed");
    // The updated config raises no event, so one bad file fails the whole verification without the
    // good ones being reported.
    EXPECT_EQ(fw.heard, (std::vector<std::string>{"verify failure " + std::string(kTable)}));
    EXPECT_FALSE(std::filesystem::exists(fw.local / kTable));
}

// A file the server sends that is not the listed one (another length or hash, or more bytes than
// listed) is refused on every retry, and the copy the player already has stays as it was.
TEST(ResourceUpdater, AFileThatDoesNotMatchIsRefusedAndTheOldCopyKept) {
    struct Case {
        const char* name;
        std::string served;
        const char* error;
    };
    // The first case keeps the listed 9 bytes, so only its hash is wrong. The second is 3 bytes
    // long. The third, at 65536 bytes, gets its own error because it exceeds the listed length.
    const Case cases[] = {
        {"other bytes", "new tablX", "not the listed one"},
        {"too short", "new", "not the listed one"},
        {"too long", std::string(64 * 1024, 'x'), "more than the listed 9 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UpdateWorld fw;
        // Also 9 bytes, but with another hash than the listed one, so the check still marks the
        // table for update.
        fw.local.Write(kTable, "old table");  // an earlier update's copy
        // Served after the constructor has built the list, so the list keeps describing "new
        // table" while the server sends something else.
        fw.server.Serve(std::string("/res/") + kTable, {.body = c.served});
        ASSERT_TRUE(fw.TakeListAndCheck());
        // False rather than nullopt: the update did finish and reported that a resource could not
        // be brought up to date.
        EXPECT_EQ(fw.Update(), false);
        const std::string table = kTable;
        // The config is updated although the table fails. The table gets three tries, retry 0 to
        // 2, and the update ends at failure 3/3.
        EXPECT_EQ(
            fw.heard,
            (std::vector<std::string>{
                "start " + std::string(kConfig) + " retry 0", "success " + std::string(kConfig) + " 10",
                "start " + table + " retry 0", "failure " + table + " 1/3", "start " + table + " retry 1",
                "failure " + table + " 2/3", "start " + table + " retry 2", "failure " + table + " 3/3"}));
        ASSERT_FALSE(fw.errors.empty());
        EXPECT_NE(fw.errors.back().find(c.error), std::string::npos) << fw.errors.back();
        EXPECT_EQ(fw.local.Read(kTable), "old table");
        // A download removed for its length may still be ending on the download worker when the last
        // failure is reported: whatever it leaves, whole or partial, is deleted once it ends.
        EXPECT_TRUE(StepUntil(fw, [&] {
            return !std::filesystem::exists(fw.local / (table + ".update")) &&
                   !std::filesystem::exists(fw.local / (table + ".update.download"));
        })) << "nothing of the refused download is kept";
    }

    engine::Log::Capture capture;
    UpdateWorld unchecked;
    // This world has taken no list and checked nothing, so the call is refused with a logged error
    // instead of starting downloads.
    unchecked.resources.UpdateResources({});
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "before they are checked"));
}

// A download cut halfway fails that try; the retry asks for the rest only and completes the file.
TEST(ResourceUpdater, ACutDownloadResumesOnItsRetry) {
    UpdateWorld fw;
    const std::string table = kTable;
    // The first response breaks off after 4 of the 9 bytes, and the next one is served normally.
    fw.server.Serve("/res/" + table, {.body = "new table", .cutTimes = 1, .cutAfter = 4});
    ASSERT_TRUE(fw.TakeListAndCheck());
    EXPECT_EQ(fw.Update(), true);
    EXPECT_EQ(fw.heard, (std::vector<std::string>{"start " + std::string(kConfig) + " retry 0",
                                                  "success " + std::string(kConfig) + " 10",
                                                  "start " + table + " retry 0", "failure " + table + " 1/3",
                                                  "start " + table + " retry 1", "success " + table + " 9"}));
    // The error tells how far the try got: "new " arrived and "table" was still to come.
    EXPECT_NE(fw.errors.at(0).find("4 of 9"), std::string::npos) << fw.errors.at(0);
    EXPECT_EQ(fw.local.Read(kTable), "new table");
    // The last request is the retry. It asks from offset 4 to the end, so the 4 bytes kept and the
    // 5 fetched make up the listed 9.
    EXPECT_EQ(fw.server.requests().back().range, "bytes=4-");
}

}  // namespace
