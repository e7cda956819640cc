/*
 * Checks how the static component slots of GameEntry are filled and emptied. The entry object
 * fills them when it starts, in the first step after it is added, from the components registered
 * by then; the two Init functions can also be called directly. The slots are shared by the whole
 * process, so an emptied framework scene must leave them empty for the next test.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "framework/base/FrameworkRegistry.h"
#include "framework/data/DataTableComponent.h"
#include "framework/data/SettingComponent.h"
#include "game/progress/CoinComponent.h"
#include "game/progress/SkinComponent.h"
#include "game/run/FrimbleComponent.h"
#include "game/run/InputComponent.h"
#include "game/shell/GameEntry.h"
#include "game/shell/VibrationComponent.h"
#include "tests/framework/FrameworkFixture.h"

using namespace frimble;

namespace {

// Reads the slots the moment its object is created, before the entry object has started.
struct SlotProbe : engine::Behaviour {
    // Starts as true so that the test fails if Awake does not run at all.
    bool sawAnySlot = true;
    void Awake() override {
        sawAnySlot = GameEntry::Base || GameEntry::Event || GameEntry::DataTable || GameEntry::Vibration ||
                     GameEntry::Coin || GameEntry::Input || GameEntry::Frimble;
    }
};

}  // namespace

TEST(GameEntryTest, StartFillsEachSlotWithItsExactTypeAndLeavesMissingOnesEmpty) {
    framework::testing::TestFramework fw;
    auto& tables = fw.Add<framework::DataTableComponent>();
    auto& vibration = fw.Add<VibrationComponent>();
    auto& coin = fw.Add<CoinComponent>();
    auto& frimbleComponent = fw.Add<FrimbleComponent>();
    fw.Add<GameEntry>();
    // Created after every component registered, but before the entry object starts.
    auto& probe = fw.world.CreateGameObject("Probe").AddComponent<SlotProbe>();
    EXPECT_FALSE(probe.sawAnySlot);

    // Counted after the setup and before the step, so a component created while filling the slots
    // would show up as a difference.
    const size_t registered = framework::FrameworkRegistry::ComponentCount();
    engine::Log::Capture log;
    fw.Step();

    EXPECT_EQ(GameEntry::Base.Get(), &fw.base);
    EXPECT_EQ(GameEntry::Event.Get(), &fw.events);
    EXPECT_EQ(GameEntry::DataTable.Get(), &tables);
    EXPECT_EQ(GameEntry::Vibration.Get(), &vibration);
    EXPECT_EQ(GameEntry::Coin.Get(), &coin);
    EXPECT_EQ(GameEntry::Frimble.Get(), &frimbleComponent);
    // Not in this framework scene: the slots stay empty, and nothing is created or reported.
    EXPECT_FALSE(GameEntry::Config);
    EXPECT_FALSE(GameEntry::Setting);
    EXPECT_FALSE(GameEntry::Skin);
    EXPECT_FALSE(GameEntry::Input);
    EXPECT_FALSE(GameEntry::Entity);
    EXPECT_EQ(framework::FrameworkRegistry::ComponentCount(), registered);
    EXPECT_TRUE(log.lines().empty());
}

TEST(GameEntryTest, AFillStepTakesOnlyTheExactTypeAndSlotsGoEmptyWithTheirComponents) {
    {
        // The inner scope destroys the framework scene at its closing brace, while the static
        // slots live on to be checked afterwards.
        framework::testing::TestFramework fw;
        fw.Add<framework::SettingComponent>();
        // No GameEntry object exists in this scene. The fill steps need just the registered
        // components, so they take effect at once without a step.
        GameEntry::InitBuiltinComponents();
        GameEntry::InitCustomComponents();
        EXPECT_TRUE(GameEntry::Setting);
        EXPECT_FALSE(GameEntry::Vibration);
    }
    // The framework scene is gone: nothing dangles.
    EXPECT_FALSE(GameEntry::Base);
    EXPECT_FALSE(GameEntry::Setting);
    EXPECT_FALSE(GameEntry::Event);
}
