/*
 * Checks that assets are loaded by name from a temporary folder and answered through callbacks in
 * a later frame, never inside the request. The fixture turns each answer into a record with its
 * bytes or error, user data and frame number, which the tests read after stepping. Further tests
 * cover language variants of a name, the config store loading through this component, the timing
 * of initialisation, and the return to the plain file loader once the component is destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetLoader.h"
#include "engine/core/Log.h"
#include "framework/base/FrameworkRegistry.h"
#include "framework/data/ConfigComponent.h"
#include "framework/data/LoadDataEvents.h"
#include "framework/resource/ResourceComponent.h"
#include "tests/framework/FrameworkFixture.h"

using namespace framework;
using framework::testing::TempFolder;
using framework::testing::TestFramework;

namespace {

struct ResourceWorld : TestFramework {
    TempFolder assets;
    // A reference to the component the framework owns, bound in the constructor's initialiser
    // list.
    ResourceComponent& resources;

    struct Result {
        std::string asset;
        std::string bytes;  // success
        LoadResourceStatus status = LoadResourceStatus::Success;
        std::string error;
        ObjectRef userData;
        // The frame count at the moment of the callback, which shows when an answer came and not
        // just that it came.
        int64_t frame = 0;
    };
    std::vector<Result> results;

    ResourceWorld() : resources(Add<ResourceComponent>()) {
        // The temporary folder is the sole asset root, so a name such as
        // Assets/GameMain/UI/Logo.txt is looked up below it.
        world.Service<engine::AssetLoader>().SetRoots(engine::AssetRoots({assets.path()}));
    }

    // The callbacks hold this, so the fixture has to outlive the loads it starts.
    LoadAssetCallbacks Callbacks() {
        LoadAssetCallbacks callbacks;
        callbacks.success = [this](const std::string& asset, engine::AssetBytes& bytes, float duration,
                                   const ObjectRef& ud) {
            EXPECT_GE(duration, 0.0f);
            // The bytes are copied into a string, so the record doesn't depend on the loader's
            // buffer after the callback.
            results.push_back({asset,
                               std::string(engine::AsText(bytes)),
                               LoadResourceStatus::Success,
                               {},
                               ud,
                               world.time().frameCount});
        };
        callbacks.failure = [this](const std::string& asset, LoadResourceStatus status,
                                   const std::string& error, const ObjectRef& ud) {
            results.push_back({asset, {}, status, error, ud, world.time().frameCount});
        };
        return callbacks;
    }
};

TEST(ResourceComponent, LoadsInALaterFrameWithSuccessOrFailure) {
    ResourceWorld fw;
    fw.assets.Write("Assets/GameMain/UI/Logo.txt", "logo");
    int requester = 0;
    engine::Log::Capture capture;
    fw.resources.LoadAsset("Assets/GameMain/UI/Logo.txt", 50, fw.Callbacks(), ObjectRef(&requester));
    fw.resources.LoadAsset("Assets/GameMain/UI/Missing.txt", 50, fw.Callbacks(), ObjectRef(&requester));
    // A refused name is logged at once, yet it is still counted as loading and its failure comes
    // through the callback like the others.
    fw.resources.LoadAsset("../x", 50, fw.Callbacks(), ObjectRef(&requester));
    EXPECT_TRUE(fw.results.empty());
    EXPECT_EQ(fw.resources.LoadingAssetCount(), 3u);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Refused asset name '../x'"));
    fw.Step();
    // One step answers the three requests, in the order they were made, so the indexes below match
    // the calls above.
    ASSERT_EQ(fw.results.size(), 3u);
    EXPECT_EQ(fw.resources.LoadingAssetCount(), 0u);
    EXPECT_EQ(fw.results[0].bytes, "logo");
    EXPECT_EQ(fw.results[0].asset, "Assets/GameMain/UI/Logo.txt");
    EXPECT_EQ(fw.results[1].status, LoadResourceStatus::NotExist);
    EXPECT_NE(fw.results[1].error.find("was not found"), std::string::npos);
    EXPECT_EQ(fw.results[2].status, LoadResourceStatus::AssetError);
    EXPECT_NE(fw.results[2].error.find("contains '..'"), std::string::npos);
    for (const auto& r : fw.results) {
        EXPECT_EQ(r.frame, 1);
        EXPECT_TRUE(r.userData.RefersTo(&requester));
    }
    EXPECT_TRUE(fw.resources.HasAsset("Assets/GameMain/UI/Logo.txt"));
    EXPECT_FALSE(fw.resources.HasAsset("Assets/GameMain/UI/Missing.txt"));
}

TEST(ResourceComponent, TheVariantFormIsTriedBeforeThePlainName) {
    // The variant goes in front of the extension: Logo.png with zh-cn becomes Logo.zh-cn.png.
    EXPECT_EQ(ResourceComponent::VariantAssetName("Assets/GameMain/UI/Logo.png", "zh-cn"),
              "Assets/GameMain/UI/Logo.zh-cn.png");
    // Only a dot in the last path part starts an extension. The one in Game.Main doesn't count, so
    // the variant is appended to Readme.
    EXPECT_EQ(ResourceComponent::VariantAssetName("Assets/Game.Main/UI/Readme", "en-us"),
              "Assets/Game.Main/UI/Readme.en-us");

    ResourceWorld fw;
    fw.assets.Write("Assets/GameMain/UI/Logo.txt", "plain");
    fw.assets.Write("Assets/GameMain/UI/Logo.zh-cn.txt", "chinese");
    fw.assets.Write("Assets/GameMain/UI/Only.txt", "only plain");
    // No file exists for en-us, so in that round both loads fall back to the plain files. Only.txt
    // does so for zh-cn as well.
    for (const std::string variant : {"", "zh-cn", "en-us"}) {
        fw.results.clear();
        ASSERT_TRUE(fw.resources.SetCurrentVariant(variant));
        fw.resources.LoadAsset("Assets/GameMain/UI/Logo.txt", fw.Callbacks());
        fw.resources.LoadAsset("Assets/GameMain/UI/Only.txt", fw.Callbacks());
        fw.Step();
        ASSERT_EQ(fw.results.size(), 2u);
        EXPECT_EQ(fw.results[0].bytes, variant == "zh-cn" ? "chinese" : "plain") << variant;
        EXPECT_EQ(fw.results[0].asset, "Assets/GameMain/UI/Logo.txt");  // reported under the asked name
        EXPECT_EQ(fw.results[1].bytes, "only plain") << variant;
    }
    engine::Log::Capture capture;
    // A refused variant leaves the current one in force, here en-us from the last round of the
    // loop.
    EXPECT_FALSE(fw.resources.SetCurrentVariant("../zh"));
    EXPECT_EQ(fw.resources.CurrentVariant(), "en-us");
}

TEST(ResourceComponent, IsTheAssetLoaderOfTheDataStores) {
    ResourceWorld fw;
    auto& config = fw.Add<ConfigComponent>();
    fw.assets.Write("Assets/GameMain/Configs/DefaultConfig.txt", "\tScene.Menu\t\t1\n");
    // The two files differ only in the value, so reading 7 rather than 1 proves that the store's
    // load went through the variant lookup.
    fw.assets.Write("Assets/GameMain/Configs/DefaultConfig.zh-cn.txt", "\tScene.Menu\t\t7\n");
    fw.resources.SetCurrentVariant("zh-cn");
    std::vector<int64_t> frames;
    fw.events.Subscribe(LoadConfigSuccessEventArgs::EventId(), [&](const ObjectRef&, const EventArgs&) {
        frames.push_back(fw.world.time().frameCount);
    });
    config.ReadData("Assets/GameMain/Configs/DefaultConfig.txt");
    fw.Step();
    // A single entry of 1 means one success event, delivered in the first frame after the request.
    EXPECT_EQ(frames, (std::vector<int64_t>{1}));
    EXPECT_EQ(config.GetInt("Scene.Menu"), 7);
}

TEST(ResourceComponent, InitResourcesAnswersInALaterFrameworkUpdate) {
    ResourceWorld fw;
    std::vector<uint64_t> asked;
    std::vector<uint64_t> answered;
    // Asked from inside a framework update (an event handler): the answer waits for the next one.
    struct Ping final : EventArgsOf<Ping> {
        void Clear() override {}
    };
    fw.events.Subscribe(Ping::EventId(), [&](const ObjectRef&, const EventArgs&) {
        asked.push_back(FrameworkRegistry::UpdateCount());
        fw.resources.InitResources([&] { answered.push_back(FrameworkRegistry::UpdateCount()); });
    });
    // The event is handled during the next step, so InitResources is called from within that
    // update.
    fw.events.Fire({}, ReferencePool::Acquire<Ping>());
    fw.Step();
    EXPECT_TRUE(answered.empty());
    fw.Step();
    ASSERT_EQ(answered.size(), 1u);
    // Update counts are compared rather than frames: a request made in update n is answered in
    // update n + 1.
    EXPECT_EQ(answered[0], asked[0] + 1);

    fw.base.SetResourceMode(ResourceMode::Updatable);
    EXPECT_EQ(fw.resources.GetResourceMode(), ResourceMode::Updatable);
    engine::Log::Capture capture;
    // In updatable mode the request is refused with a logged error and the callback never runs.
    // Had it run, the pushed 0 would raise the size to 2.
    fw.resources.InitResources([&] { answered.push_back(0); });
    fw.Step(2);
    EXPECT_EQ(answered.size(), 1u);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "package resource mode only"));
}

TEST(ResourceComponent, LeavingHandsTheDataStoresBackToTheFileLoader) {
    TestFramework fw;
    {
        auto& resources = fw.Add<ResourceComponent>();
        // Destroyed before the config component is added, so the store must find its loader
        // without it.
        fw.world.Destroy(resources);
    }
    TempFolder assets;
    assets.Write("Assets/GameMain/Configs/DefaultConfig.txt", "\tA\t\t1\n");
    // This folder is given to the base component's file loader alone, so the value read below can
    // only have come through that loader.
    fw.base.fileLoader().SetRoot(assets.path());
    auto& config = fw.Add<ConfigComponent>();
    config.ReadData("Assets/GameMain/Configs/DefaultConfig.txt");
    fw.Step(2);
    EXPECT_EQ(config.GetInt("A"), 1);
}

}  // namespace
