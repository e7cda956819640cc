/*
 * Counts the pulses that reach a NullHaptics service to check two ways of playing them:
 * VibrationComponent, with a switch kept in the settings, and VibrationController, added to a
 * scene object. Both reach the service through the static Haptics, which the fixture sets before
 * each test and clears after it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/data/SettingComponent.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"
#include "game/shell/VibrationComponent.h"
#include "game/shell/VibrationController.h"
#include "game/shell/haptics/Haptics.h"
#include "sdk/haptics/NullHaptics.h"
#include "tests/framework/FrameworkFixture.h"

using namespace frimble;

namespace {

class VibrationTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so the setting and vibration components are already
    // in the framework when GameEntry is added and stepped.
    VibrationTest() {
        Haptics::SetService(haptics);
        setting.SetDataFolder(folder.path());
        fw.Add<GameEntry>();
        fw.Step();  // the entry object fills its slots
    }
    // The service is set by a static call, so clearing it keeps one test's service from carrying
    // over into the next.
    ~VibrationTest() override { Haptics::SetService(nullptr); }

    std::shared_ptr<sdk::NullHaptics> haptics = std::make_shared<sdk::NullHaptics>();
    framework::testing::TempFolder folder;
    framework::testing::TestFramework fw;
    framework::SettingComponent& setting = fw.Add<framework::SettingComponent>();
    VibrationComponent& vibration = fw.Add<VibrationComponent>();
};

}  // namespace

TEST_F(VibrationTest, TheSwitchGatesEveryPulseAndIsStoredAtOnce) {
    ASSERT_EQ(GameEntry::Vibration.Get(), &vibration);
    vibration.SetSwitch(false);
    EXPECT_FALSE(vibration.SwitchOn());
    vibration.PlayVibration(sdk::HapticType::LightImpact);
    EXPECT_EQ(haptics->pulseCount(), 0);
    // Each read passes the opposite of the expected value as its default, so a missing key fails.
    EXPECT_FALSE(setting.GetBool(Constant::Setting::Vibration, true));

    vibration.SetSwitch(true);
    EXPECT_TRUE(setting.GetBool(Constant::Setting::Vibration, false));
    vibration.PlayVibration(sdk::HapticType::LightImpact);
    EXPECT_EQ(haptics->pulseCount(), 1);
    EXPECT_EQ(haptics->lastType(), sdk::HapticType::LightImpact);

    // Saved, not only set: a fresh read of the file has it.
    setting.Load();
    EXPECT_TRUE(setting.GetBool("Setting.Vibration", false));
}

TEST_F(VibrationTest, TheOlderControllerReadiesTheServiceWhileItLives) {
    engine::GameObject& object = fw.world.CreateGameObject("Vibration");
    auto& controller = object.AddComponent<VibrationController>();
    EXPECT_EQ(VibrationController::instance(), &controller);
    EXPECT_TRUE(controller.vibrate());
    EXPECT_TRUE(haptics->initialized());

    controller.Impact();
    controller.set_vibrate(false);
    controller.Impact();
    // Of the two Impact calls only the first counts, as the switch is off for the second.
    EXPECT_EQ(haptics->pulseCount(), 1);

    fw.world.Destroy(object);
    fw.Step();
    // Looked at after a step that follows Destroy; by then the end of the controller has shut the
    // service down and cleared the static instance.
    EXPECT_FALSE(haptics->initialized());
    EXPECT_EQ(VibrationController::instance(), nullptr);
}
