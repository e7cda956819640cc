// The shipped framework scene: it loads, and GameEntry's fill steps leave no slot empty.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/EngineRegistration.h"
#include "engine/assets/AssetPath.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/loop/World.h"
#include "framework/FrameworkRegistration.h"
#include "framework/base/FrameworkRegistry.h"
#include "framework/data/SettingComponent.h"
#include "game/root/FrameworkScene.h"
#include "game/root/RegisterGameShellComponents.h"
#include "game/shell/GameEntry.h"
#include "testing/engine/TempFolder.h"

using namespace frimble;

TEST(FrameworkSceneTest, LoadsAndFillsEveryEntrySlot) {
    engine::Log::Capture log;
    engine::World world;
    // The scene gets a temporary folder for its data, so the test does not depend on files left by
    // an earlier run.
    engine::fixture::TempFolder dataFolder("frimble-framework-scene-test-");
    std::string error;
    // Stops the test if loading fails, since every slot check below would then fail as well and
    // hide the loader's own message.
    ASSERT_TRUE(LoadFrameworkScene(world, engine::AssetRoots({FRIMBLE_SOURCE_DIR}), dataFolder.path(), error))
        << error;

    // Slots are empty until the entry object starts.
    EXPECT_FALSE(GameEntry::Coin);
    // A single frame is enough: the entry object starts during it and fills the slots.
    world.Step(1.0f / 60.0f);

    // The position in this list is the number printed on failure, so slot 0 is Base and slot 24 is
    // Coin. A slot is checked only if it is listed here, so a new one has to be added by hand.
    const bool filled[] = {
        bool(GameEntry::Base),       bool(GameEntry::Config),       bool(GameEntry::DataNode),
        bool(GameEntry::DataTable),  bool(GameEntry::Debugger),     bool(GameEntry::Download),
        bool(GameEntry::Entity),     bool(GameEntry::Event),        bool(GameEntry::FileSystem),
        bool(GameEntry::Fsm),        bool(GameEntry::Localization), bool(GameEntry::Network),
        bool(GameEntry::ObjectPool), bool(GameEntry::Procedure),    bool(GameEntry::Resource),
        bool(GameEntry::Scene),      bool(GameEntry::Setting),      bool(GameEntry::Sound),
        bool(GameEntry::UI),         bool(GameEntry::WebRequest),   bool(GameEntry::Input),
        bool(GameEntry::Vibration),  bool(GameEntry::CameraRig),    bool(GameEntry::Level),
        bool(GameEntry::Coin),       bool(GameEntry::Score),        bool(GameEntry::SDK),
        bool(GameEntry::Joystick),   bool(GameEntry::Settle),       bool(GameEntry::Game),
        bool(GameEntry::LevelScene), bool(GameEntry::Gesture),      bool(GameEntry::Stock),
        bool(GameEntry::Star),       bool(GameEntry::Skin),         bool(GameEntry::Frimble),
    };
    // The count comes from the array, so a longer list needs no change here. EXPECT_TRUE carries
    // on after a failure, so one run reports every empty slot.
    for (size_t i = 0; i < std::size(filled); ++i)
        EXPECT_TRUE(filled[i]) << "slot " << i;
}
