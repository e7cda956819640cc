/*
 * Checks the registry that finds components by type and runs modules in order, the base
 * component's control of game speed and shutdown, and the handle that refers to objects of
 * unrelated types. Components enter the registry when they wake and leave it when they are
 * destroyed, while the plain modules are registered and unregistered by hand. The registry is
 * reached through static calls, so what one test leaves there would be seen by the next.
 */
#include <gtest/gtest.h>

#include <vector>

#include "FrameworkFixture.h"
#include "engine/core/Log.h"
#include "framework/base/FrameworkRegistry.h"
#include "framework/core/ObjectRef.h"

using namespace framework;
using framework::testing::TestFramework;

namespace {

class CoinComponent : public FrameworkComponent {};
// Derives from another component so that a lookup by the base type can be shown to miss it.
class SpecialCoinComponent final : public CoinComponent {};
class NeverAddedComponent final : public FrameworkComponent {};

TEST(FrameworkRegistry, ComponentsRegisterByExactTypeAsTheyWakeAndLeaveAsTheyGo) {
    TestFramework fw;
    EXPECT_EQ(FrameworkRegistry::GetComponent<BaseComponent>(), &fw.base);
    EXPECT_EQ(FrameworkRegistry::GetComponent<EventComponent>(), &fw.events);
    EXPECT_EQ(FrameworkRegistry::GetComponent<NeverAddedComponent>(), nullptr);

    engine::GameObject& sleeping = fw.world.CreateGameObject("sleeping");
    // Switched off before the component is added, which holds back its Awake and with it the
    // registration.
    sleeping.SetActive(false);
    auto& special = sleeping.AddComponent<SpecialCoinComponent>();
    EXPECT_EQ(FrameworkRegistry::GetComponent<SpecialCoinComponent>(), nullptr);  // no Awake yet
    sleeping.SetActive(true);
    EXPECT_EQ(FrameworkRegistry::GetComponent<SpecialCoinComponent>(), &special);
    EXPECT_EQ(FrameworkRegistry::GetComponent<CoinComponent>(), nullptr);  // exact type only

    {
        engine::Log::Capture capture;
        // A second component of the same type is reported and does not replace the first.
        fw.world.CreateGameObject("second").AddComponent<SpecialCoinComponent>();
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "registered already"));
    }
    EXPECT_EQ(FrameworkRegistry::GetComponent<SpecialCoinComponent>(), &special);
    // Destroying the registered one empties the entry; the refused one in "second" still exists
    // but does not move up.
    fw.world.Destroy(sleeping);
    EXPECT_EQ(FrameworkRegistry::GetComponent<SpecialCoinComponent>(), nullptr);
}

TEST(FrameworkRegistry, NothingStaysRegisteredAfterTheWorldGoes) {
    { TestFramework fw; }
    EXPECT_EQ(FrameworkRegistry::GetComponent<BaseComponent>(), nullptr);
    EXPECT_EQ(FrameworkRegistry::ComponentCount(), 0u);
}

TEST(FrameworkRegistry, ModulesRunByOrderAndMayComeAndGoDuringTheUpdate) {
    std::vector<int> ran;
    struct Module : IFrameworkModule {
        Module(std::vector<int>& log, int tag) : log(log), tag(tag) {}
        void FrameworkUpdate(float, float) override {
            log.push_back(tag);
            // Both changes are made in the middle of an update pass. The pointers are reset
            // afterwards so that the next pass does not repeat them.
            if (remove)
                FrameworkRegistry::UnregisterModule(*remove);
            if (add)
                FrameworkRegistry::RegisterModule(*add, -1);
            remove = nullptr;
            add = nullptr;
        }
        std::vector<int>& log;
        int tag;
        IFrameworkModule* remove = nullptr;
        IFrameworkModule* add = nullptr;
    };
    Module late(ran, 3), early(ran, 1), middle(ran, 2), added(ran, 0);
    FrameworkRegistry::RegisterModule(late, 30);
    FrameworkRegistry::RegisterModule(early, 10);
    FrameworkRegistry::RegisterModule(middle, 20);
    early.remove = &late;
    early.add = &added;
    FrameworkRegistry::UpdateModules(0, 0);
    FrameworkRegistry::UpdateModules(0, 0);
    // In the first pass early logs 1, removes late before its turn and adds tag 0, then middle
    // logs 2. The added module sorts first with order -1 but waits for the second pass, which
    // gives 0, 1, 2. The 3 does not appear.
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 0, 1, 2}));
    // late was unregistered during the update. The other three are locals and must leave the
    // registry before they go out of scope.
    for (IFrameworkModule* m :
         {static_cast<IFrameworkModule*>(&early), static_cast<IFrameworkModule*>(&middle),
          static_cast<IFrameworkModule*>(&added)})
        FrameworkRegistry::UnregisterModule(*m);
}

TEST(BaseComponent, GameSpeedIsTheEngineTimeScale) {
    TestFramework fw;
    fw.base.SetGameSpeed(0.5f);
    EXPECT_FLOAT_EQ(fw.world.time().timeScale, 0.5f);
    // Set behind the component's back, so IsGamePaused has to follow the engine's time scale and
    // not a flag set by PauseGame.
    fw.world.time().timeScale = 0;  // an advert freezes time directly
    EXPECT_TRUE(fw.base.IsGamePaused());
    fw.base.ResetNormalGameSpeed();
    EXPECT_TRUE(fw.base.IsNormalGameSpeed());
    // A speed other than 1 shows that ResumeGame returns to the speed before the pause, not to the
    // normal one.
    fw.base.SetGameSpeed(2);
    fw.base.PauseGame();
    EXPECT_FLOAT_EQ(fw.world.time().timeScale, 0);
    fw.base.ResumeGame();
    EXPECT_FLOAT_EQ(fw.world.time().timeScale, 2);
    EXPECT_FALSE(fw.base.EditorResourceMode());
    EXPECT_EQ(fw.base.GetResourceMode(), ResourceMode::Package);
}

TEST(BaseComponent, ShutdownGoesThroughTheApplicationsHandler) {
    TestFramework fw;
    {
        engine::Log::Capture capture;
        // Without a handler the request ends in a warning.
        fw.base.Shutdown(ShutdownType::Quit);
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "No shutdown handler"));
    }
    std::vector<ShutdownType> asked;
    fw.base.SetShutdownHandler([&](ShutdownType type) { asked.push_back(type); });
    fw.base.Shutdown(ShutdownType::Restart);
    fw.base.Shutdown(ShutdownType::Quit);
    EXPECT_EQ(asked, (std::vector<ShutdownType>{ShutdownType::Restart, ShutdownType::Quit}));
}

struct Shape {
    virtual ~Shape() = default;
};
struct Circle : Shape {};
// Has no virtual functions, so the handle must also work for a type that offers no run-time type
// information through its objects.
struct Plain {
    int x = 0;
};
struct Marker : engine::Behaviour {};
struct SpecialMarker final : Marker {};

TEST(ObjectRef, AnswersForTheStoredTypeItsBasesAndTheRealClassOfEngineObjects) {
    Circle circle;
    ObjectRef ref(&circle);
    EXPECT_EQ(ref.As<Circle>(), &circle);
    EXPECT_EQ(ref.As<Shape>(), static_cast<Shape*>(&circle));
    EXPECT_EQ(ref.As<Plain>(), nullptr);
    EXPECT_TRUE(ref.RefersTo(&circle));
    EXPECT_TRUE(ref.RefersTo(static_cast<Shape*>(&circle)));
    // Handles made through a base pointer and through the real type compare equal when they refer
    // to the same object.
    EXPECT_EQ(ObjectRef(static_cast<Shape*>(&circle)), ref);

    const Plain plain;
    ObjectRef constRef(&plain);
    EXPECT_EQ(constRef.As<Plain>(), nullptr);  // no write access through a const target
    EXPECT_EQ(constRef.As<const Plain>(), &plain);

    engine::World world;
    engine::GameObject& object = world.CreateGameObject("m");
    SpecialMarker& marker = object.AddComponent<SpecialMarker>();
    // Made from a base pointer, so the handle has to find the real class at run time.
    ObjectRef asBase(static_cast<engine::Behaviour*>(&marker));
    EXPECT_EQ(asBase.As<SpecialMarker>(), &marker);  // checked downcast of an engine object
    EXPECT_EQ(asBase.As<Circle>(), nullptr);
    // The handle notices that its object has gone: it tests as empty and As gives null instead of
    // a stale pointer.
    world.Destroy(object);
    EXPECT_FALSE(asBase);
    EXPECT_EQ(asBase.As<Marker>(), nullptr);
    EXPECT_FALSE(ObjectRef());
}

}  // namespace
