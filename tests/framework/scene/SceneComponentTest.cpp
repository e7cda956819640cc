/*
 * Runs the scene manager inside a real engine world, with scene files from the fixtures directory.
 * A request changes the manager's state at once, while its outcome arrives as an event during a
 * later Step. SceneWorld subscribes to the five scene events and writes each one down as a line of
 * text, with its user data at the same index in a second list. The tests compare those lists, the
 * manager's queries and the scenes the world really holds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetLoader.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/loop/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderRegistration.h"
#include "framework/base/BaseComponent.h"
#include "framework/event/EventComponent.h"
#include "framework/scene/SceneComponent.h"
#include "framework/scene/SceneEvents.h"

using namespace framework;

namespace {

// The manager identifies scenes by these full asset paths, while World::FindScene takes the bare
// name, such as "Menu".
constexpr const char* kFramework = "Assets/GameMain/Scenes/Framework.scene";
constexpr const char* kMenu = "Assets/GameMain/Scenes/Menu.scene";
constexpr const char* kMain = "Assets/GameMain/Scenes/Main.scene";

// A world started the way the game starts: the framework scene is loaded by the engine, and the
// framework's components live on its root.
struct SceneWorld {
    engine::World world;
    // Both components belong to the framework scene's root object, so these pointers are only
    // valid as long as that scene stays loaded.
    SceneComponent* scenes = nullptr;
    EventComponent* events = nullptr;
    std::vector<std::string> heard;  // "<kind> <asset> <detail>", in arrival order
    std::vector<ObjectRef> userData;

    SceneWorld() {
        engine::RegisterRenderComponents(world.Service<engine::ComponentRegistry>());  // the scenes' cameras
        world.Service<engine::AssetLoader>().SetRoots(
            engine::AssetRoots({std::string(FRIMBLE_SOURCE_DIR) + "/tests/framework/scene/fixtures"}));
        engine::GameObject* root = nullptr;
        // The handler writes to a local variable by reference. That works because the Step below
        // completes the load before the constructor returns; root is still null until then and is
        // dereferenced right after.
        world.Service<engine::SceneLoader>()
            .LoadSceneAsync(kFramework, engine::LoadSceneMode::Single)
            ->onLoaded = [&root](engine::Scene& s) { root = &s.root(0); };
        Step();
        root->AddComponent<BaseComponent>();
        // The event component has to exist before the Listen calls, which subscribe through this
        // pointer.
        events = &root->AddComponent<EventComponent>();
        scenes = &root->AddComponent<SceneComponent>();
        Listen<LoadSceneSuccessEventArgs>("loaded", [](const auto&) { return std::string(); });
        Listen<LoadSceneFailureEventArgs>("load failed", [](const auto& e) { return e.ErrorMessage(); });
        Listen<LoadSceneUpdateEventArgs>("progress",
                                         [](const auto& e) { return std::to_string(e.Progress()); });
        Listen<UnloadSceneSuccessEventArgs>("unloaded", [](const auto&) { return std::string(); });
        Listen<UnloadSceneFailureEventArgs>("unload failed", [](const auto& e) { return e.ErrorMessage(); });
    }

    // Subscribes to one event type and turns its arguments into a line of text. The kind and the
    // detail function are captured by value because the handler outlives this call. It also
    // captures this, so a SceneWorld must stay where it was built.
    template <class Args, class Detail>
    void Listen(std::string kind, Detail detail) {
        events->Subscribe(Args::EventId(), [this, kind, detail](const ObjectRef&, const EventArgs& e) {
            // The cast is valid because the subscription uses the id of the same Args type.
            const auto& args = static_cast<const Args&>(e);
            std::string text = kind + " " + args.SceneAssetName();
            std::string more = detail(args);
            // An empty detail adds no trailing space: a success reads "loaded <asset>", a progress
            // event "progress <asset> 0.000000".
            heard.push_back(more.empty() ? text : text + " " + more);
            userData.push_back(args.UserData());
        });
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world.Step(1.0f / 60.0f);
    }
};

TEST(SceneComponent, LoadsAdditivelyAndReportsWithTheUserData) {
    SceneWorld fw;
    int requester = 0;
    fw.scenes->LoadScene(kMenu, 0, ObjectRef(&requester));
    // Before any frame has run, the scene counts as loading and is already listed as such.
    EXPECT_TRUE(fw.scenes->SceneIsLoading(kMenu));
    EXPECT_EQ(fw.scenes->GetLoadingSceneAssetNames(), (std::vector<std::string>{kMenu}));
    fw.Step();
    // Loaded in this frame's asset loads; its events, like the first progress, reach this update.
    EXPECT_TRUE(fw.scenes->SceneIsLoaded(kMenu));
    EXPECT_FALSE(fw.scenes->SceneIsLoading(kMenu));
    // std::to_string prints six decimals, hence the long zeros. Progress has to reach 1 before the
    // success event is heard.
    EXPECT_EQ(fw.heard, (std::vector<std::string>{"progress " + std::string(kMenu) + " 0.000000",
                                                  "progress " + std::string(kMenu) + " 1.000000",
                                                  "loaded " + std::string(kMenu)}));
    // The progress events carry the user data too, not just the final one.
    for (const ObjectRef& ud : fw.userData)
        EXPECT_TRUE(ud.RefersTo(&requester));
    // The framework scene, loaded by the engine before the manager existed, is never listed.
    EXPECT_EQ(fw.scenes->GetLoadedSceneAssetNames(), (std::vector<std::string>{kMenu}));
    ASSERT_NE(fw.world.FindScene("Framework"), nullptr);
    ASSERT_NE(fw.world.FindScene("Menu"), nullptr);
    EXPECT_EQ(fw.scenes->GetScene(kMenu), fw.world.FindScene("Menu"));
    ASSERT_NE(fw.scenes->MainCamera(), nullptr);
    EXPECT_EQ(fw.scenes->MainCamera()->gameObject().name(), "MenuCamera");

    fw.scenes->LoadScene(kMain, 0, ObjectRef(&requester));
    fw.Step();
    // The second load leaves the first scene in place, and the names come in load order.
    EXPECT_EQ(fw.scenes->GetLoadedSceneAssetNames(), (std::vector<std::string>{kMenu, kMain}));
}

TEST(SceneComponent, UnloadsInALaterFrameAndForgetsTheScene) {
    SceneWorld fw;
    fw.scenes->LoadScene(kMenu);
    fw.Step();
    engine::Scene* menu = fw.world.FindScene("Menu");
    // The weak reference turns false once its object is destroyed, which the raw menu pointer
    // could not show after the unload.
    engine::WeakRef<engine::GameObject> marker(&menu->root(0));
    // Drops the events of the load, so that the unload's event is the only line and its user data
    // sits at index 0.
    fw.heard.clear();
    fw.userData.clear();
    int requester = 0;
    fw.scenes->UnloadScene(kMenu, ObjectRef(&requester));
    // Between the call and the next frame the scene is unloading and no longer loaded, although
    // its objects are already gone. The event and the end of the unloading state follow in the
    // Step.
    EXPECT_TRUE(fw.scenes->SceneIsUnloading(kMenu));
    EXPECT_FALSE(fw.scenes->SceneIsLoaded(kMenu));
    EXPECT_TRUE(fw.scenes->GetLoadedSceneAssetNames().empty());
    EXPECT_FALSE(marker);  // outside a frame the objects go at once
    fw.Step();
    EXPECT_EQ(fw.heard, (std::vector<std::string>{"unloaded " + std::string(kMenu)}));
    EXPECT_TRUE(fw.userData[0].RefersTo(&requester));
    EXPECT_FALSE(fw.scenes->SceneIsUnloading(kMenu));
    EXPECT_EQ(fw.world.FindScene("Menu"), nullptr);

    // It can be loaded again afterwards.
    fw.scenes->LoadScene(kMenu);
    fw.Step();
    EXPECT_TRUE(fw.scenes->SceneIsLoaded(kMenu));
}

TEST(SceneComponent, RefusesWhatCanNotBeDoneWithAFailureEvent) {
    SceneWorld fw;
    // Captures the log, because a refusal is expected there as an error as well as in an event.
    engine::Log::Capture capture;
    const std::string menu = kMenu;
    // This is the one valid request of the test; the ones after it in this frame must fail without
    // disturbing it.
    fw.scenes->LoadScene(kMenu);
    fw.scenes->LoadScene(kMenu);         // loading
    fw.scenes->UnloadScene(kMenu);       // loading
    fw.scenes->UnloadScene(kMain);       // not loaded
    fw.scenes->LoadScene(kFramework);    // the framework's own scene
    fw.scenes->UnloadScene(kFramework);  // not the manager's to unload
    fw.scenes->LoadScene("Assets/GameMain/Scenes/Missing.scene");
    fw.Step();
    // The Step before this has finished the load, so the same request now fails for another
    // reason: already loaded instead of being loaded.
    fw.scenes->LoadScene(kMenu);  // loaded
    fw.Step();
    std::vector<std::string> failures;
    // Both failure kinds contain "failed", so this leaves out the progress and success lines of
    // the valid load.
    for (const std::string& line : fw.heard)
        if (line.find("failed") != std::string::npos)
            failures.push_back(line);
    // Six refusals come from the first frame, including the missing file, and one from loading the
    // menu again after it was loaded.
    EXPECT_EQ(failures.size(), 7u);
    auto has = [&failures](const std::string& text) {
        for (const std::string& f : failures)
            if (f.find(text) != std::string::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(has("load failed " + menu + " Scene asset '" + menu + "' is being loaded."));
    EXPECT_TRUE(has("unload failed " + menu + " Scene asset '" + menu + "' is being loaded."));
    EXPECT_TRUE(has("unload failed " + std::string(kMain) + " Scene asset '" + kMain + "' is not loaded."));
    EXPECT_TRUE(has("is the framework scene"));
    EXPECT_TRUE(has("unload failed " + std::string(kFramework)));
    EXPECT_TRUE(has("Missing.scene' was not found"));
    EXPECT_TRUE(has("load failed " + menu + " Scene asset '" + menu + "' is already loaded."));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "is being loaded."));
    // The refused requests changed nothing: the menu did load and the framework scene is still
    // there.
    EXPECT_TRUE(fw.scenes->SceneIsLoaded(kMenu));
    EXPECT_NE(fw.world.FindScene("Framework"), nullptr);
}

}  // namespace
