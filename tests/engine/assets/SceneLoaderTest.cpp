/*
 * Drives SceneLoader frame by frame: a test requests a load or unload, steps the World and then
 * inspects the operation, the scene lists and the Journal. A request returns an unfinished
 * operation at once, and its result and callbacks arrive in a later Step, so the callbacks are
 * attached between the two. Additive loads leave the other scenes in place, while a successful
 * Single load replaces them and spares only objects in the persistent scene. SetUp reads the build
 * settings first because loads by index depend on them.
 */
#include <gtest/gtest.h>

#include "engine/assets/SceneLoader.h"
#include "engine/assets/TemplateCache.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "tests/engine/assets/AssetTestSupport.h"

using namespace engine;
using namespace assettest;

namespace {

constexpr const char* kLevel = "Assets/GameMain/Scenes/Level_1.json";
constexpr const char* kHand = "Assets/GameMain/Entities/Hand.json";

class SceneLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareWorld(world);
        ASSERT_TRUE(scenes.LoadBuildSettings());
    }
    void Step() { world.Step(1 / 60.0f); }
    // Returns the first match in root order, or null when no Probe has the label. The pointer is
    // good only while the scene stays loaded, so tests that unload it keep a WeakRef.
    Probe* Find(Scene& scene, const std::string& label) {
        for (const auto& root : scene.roots())
            for (Probe* p : root->GetComponentsInChildren<Probe>(true))
                if (p->label == label)
                    return p;
        return nullptr;
    }

    World world;
    // Bound while the fixture is constructed, before SetUp runs, so world has to be declared above
    // it.
    SceneLoader& scenes = world.Service<SceneLoader>();
};

TEST_F(SceneLoaderTest, BuildSettingsComeFromTheirFile) {
    EXPECT_EQ(scenes.buildSettings(),
              (std::vector<std::string>{"Assets/GameMain/Scenes/Splash.json",
                                        "Assets/GameMain/Scenes/Framework.json", kLevel}));
    // Indices count from zero, so the third entry is 2.
    EXPECT_EQ(scenes.BuildIndexOf(kLevel), 2);
    Log::Capture capture;
    // Hand.json exists but has no "scenes" list. The refusal must keep the three entries read
    // earlier instead of clearing them.
    EXPECT_FALSE(scenes.LoadBuildSettings("Assets/GameMain/Entities/Hand.json"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "expected {\"scenes\""));
    EXPECT_EQ(scenes.buildSettings().size(), 3u);
}

TEST_F(SceneLoaderTest, AnAdditiveSceneWakesInTheCompletingFrameAndUnloads) {
    Scene& before = world.activeScene();
    SceneOperationPtr op = scenes.LoadSceneAsync(kLevel, LoadSceneMode::Additive);
    Scene* loaded = nullptr;
    // Attaching the callback after the request is early enough, because the operation never
    // completes inside the call that starts it.
    op->onLoaded = [&loaded](Scene& s) { loaded = &s; };
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(op->progress(), 0.0f);
    EXPECT_EQ(scenes.loadingScenes(), (std::vector<std::string>{kLevel}));
    EXPECT_EQ(world.FindScene("Level_1"), nullptr);

    Step();
    ASSERT_TRUE(op->isDone());
    EXPECT_TRUE(op->succeeded());
    EXPECT_EQ(op->progress(), 1.0f);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded, op->scene());
    EXPECT_EQ(loaded->name(), "Level_1");
    EXPECT_EQ(loaded->buildIndex(), 2);
    EXPECT_EQ(&world.activeScene(), &before);  // additive leaves the active scene
    ASSERT_EQ(scenes.loadedScenes().size(), 1u);
    EXPECT_EQ(scenes.loadedScenes()[0].assetPath, kLevel);
    EXPECT_TRUE(scenes.loadingScenes().empty());

    // Awake and OnEnable ran during AssetLoads of this frame, in hierarchy order, fields set.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Awake marker", "OnEnable marker", "Awake ground",
                                                   "OnEnable ground", "Awake edge", "OnEnable edge"}));
    Probe* marker = Find(*loaded, "marker");
    ASSERT_NE(marker, nullptr);
    // The first Step of a new World is frame 1, so the marker woke in the very frame that
    // completed the load.
    EXPECT_EQ(marker->awakeFrame, 1);
    EXPECT_EQ(marker->awakePhase, FramePhase::AssetLoads);
    EXPECT_EQ(marker->seenInAwake, "marker speed=1.000000 partner=ground");
    EXPECT_TRUE(marker->started());  // Start followed in the same frame
    EXPECT_EQ(loaded->root(1).transform().localScale(), Vector3(10, 1, 20));

    // A weak reference is needed to see the Probe go away, since the raw marker pointer dangles
    // after the unload.
    WeakRef<Probe> stale(marker);
    SceneOperationPtr unload = scenes.UnloadSceneAsync(*loaded);
    bool unloaded = false;
    unload->onUnloaded = [&unloaded] { unloaded = true; };
    // An unload has two stages: the scene leaves the lists and its objects die during the call,
    // but onUnloaded waits for the next Step. The old load operation then gives a null scene
    // instead of a dangling one.
    EXPECT_TRUE(scenes.loadedScenes().empty());
    EXPECT_EQ(world.FindScene("Level_1"), nullptr);
    EXPECT_FALSE(stale);  // outside a frame the objects go at once
    EXPECT_EQ(op->scene(), nullptr);
    EXPECT_FALSE(unloaded);
    Step();
    EXPECT_TRUE(unloaded);
    EXPECT_TRUE(unload->succeeded());
}

TEST_F(SceneLoaderTest, SingleModeReplacesEveryOtherSceneButThePersistentOne) {
    GameObject& kept = world.CreateGameObject("Splash");
    kept.AddComponent<Probe>().label = "kept";
    world.DontDestroyOnLoad(kept);
    GameObject& old = world.CreateGameObject("Old");
    WeakRef<GameObject> oldRef(&old);

    // Index 2 is Level_1 and index 1, used below, is Framework.
    scenes.LoadSceneAsync(2, LoadSceneMode::Additive);
    Step();
    ASSERT_EQ(scenes.loadedScenes().size(), 1u);
    WeakRef<Probe> levelMarker(Find(*scenes.loadedScenes()[0].scene, "marker"));

    auto op = scenes.LoadSceneAsync(1, LoadSceneMode::Single);
    // Clearing after the request but before the Step drops the Awake lines of the kept and Level_1
    // Probes, leaving just the lines of the swap itself.
    Journal().clear();
    Step();
    ASSERT_TRUE(op->succeeded());
    Scene* framework = op->scene();
    ASSERT_NE(framework, nullptr);
    EXPECT_EQ(framework->name(), "Framework");
    EXPECT_EQ(&world.activeScene(), framework);
    // The persistent scene is not listed by scenes(), although it still holds the kept object.
    EXPECT_EQ(world.scenes(), (std::vector<Scene*>{framework}));
    ASSERT_EQ(scenes.loadedScenes().size(), 1u);
    EXPECT_EQ(scenes.loadedScenes()[0].scene, framework);
    EXPECT_FALSE(oldRef);
    EXPECT_FALSE(levelMarker);
    EXPECT_EQ(kept.GetComponent<Probe>()->label, "kept");
    EXPECT_EQ(&kept.scene()->world(), &world);
    EXPECT_EQ(Camera::main(world), framework->root(1).GetComponent<Camera>());
    // The new scene woke in AssetLoads; the old one's objects went at the end of that frame.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Awake entry", "OnEnable entry", "OnDisable marker",
                                                   "OnDisable ground", "OnDisable edge"}));
}

TEST_F(SceneLoaderTest, FailuresArriveInALaterFrameWithTheError) {
    struct Case {
        std::function<SceneOperationPtr()> start;
        const char* expected;
    };
    // Each request is wrapped in a lambda so that it starts inside its own pass of the loop. Some
    // errors could be known at once, such as index 7 with three build entries, yet they too must
    // arrive through onFailure during a Step and not from the call.
    const std::vector<Case> cases = {
        {[this] { return scenes.LoadSceneAsync(7, LoadSceneMode::Single); },
         "build index 7 is not in the build"},
        {[this] { return scenes.LoadSceneAsync("../Scenes/x.json", LoadSceneMode::Single); },
         "Refused asset name"},
        {[this] { return scenes.LoadSceneAsync("Assets/GameMain/Scenes/None.json", LoadSceneMode::Single); },
         "was not found"},
        {[this] {
             return scenes.LoadSceneAsync("Assets/GameMain/Entities/Broken.json", LoadSceneMode::Single);
         },
         "not valid JSON"},
        {[this] { return scenes.UnloadSceneAsync(world.persistentScene()); }, "kept across loads"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        Log::Capture capture;
        // Four of the cases ask for Single mode, so the active scene would be lost if the old
        // scenes were unloaded before the new one was known to be good.
        Scene* active = &world.activeScene();
        SceneOperationPtr op = c.start();
        std::string error;
        op->onFailure = [&error](const std::string& e) { error = e; };
        EXPECT_FALSE(op->isDone());
        Step();
        EXPECT_TRUE(op->isDone());
        EXPECT_FALSE(op->succeeded());
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_EQ(op->error(), error);
        EXPECT_EQ(&world.activeScene(), active);  // a failed single load unloads nothing
    }
}

// Two requests made before any Step must end in one template, compared by pointer, so that it is
// not compiled once per caller.
TEST_F(SceneLoaderTest, TemplatesAreCompiledOnceAndShared) {
    auto& cache = world.Service<TemplateCache>();
    std::vector<TemplatePtr> got;
    cache.Load(kHand, 0, [&got](const TemplatePtr& t) { got.push_back(t); });
    cache.Load(kHand, 0, [&got](const TemplatePtr& t) { got.push_back(t); });
    Step();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], got[1]);
    EXPECT_EQ(cache.Find(kHand), got[0]);
    // A cached template still arrives in a later frame.
    cache.Load(kHand, 0, [&got](const TemplatePtr& t) { got.push_back(t); });
    EXPECT_EQ(got.size(), 2u);
    Step();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[2], got[0]);
}

// A plain TEST is used because the World has to be destroyed inside the body. The flag is declared
// outside the block, so a callback run during that destruction could still write to it and be
// noticed. Locals die in reverse order, so the test's handle on the operation goes before the
// World does.
TEST(SceneLoaderLifetimeTest, TheWorldMayDieWithASceneLoadInFlight) {
    bool called = false;
    {
        World world;
        PrepareWorld(world);
        auto& scenes = world.Service<SceneLoader>();
        auto op = scenes.LoadSceneAsync(kLevel, LoadSceneMode::Single);
        op->onLoaded = [&called](Scene&) { called = true; };
        op->onFailure = [&called](const std::string&) { called = true; };
        world.Service<TemplateCache>().Load(kHand, 0, [&called](const TemplatePtr&) { called = true; });
    }
    EXPECT_FALSE(called);
}

}  // namespace
