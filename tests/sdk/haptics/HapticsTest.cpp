#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "sdk/haptics/LocalHaptics.h"
#include "sdk/haptics/NullHaptics.h"

using namespace sdk;

namespace {

// The same contract holds whether or not a device sits behind the service; on a machine with a
// gamepad plugged in, the local one also rumbles while these run.
template <class T>
class HapticsContract : public ::testing::Test {
protected:
    T haptics;
};
using Implementations = ::testing::Types<NullHaptics, LocalHaptics>;
TYPED_TEST_SUITE(HapticsContract, Implementations);

TYPED_TEST(HapticsContract, CountsOnlyPlayedPulses) {
    IHaptics& h = this->haptics;
    h.Init();
    h.Init();
    h.Release();
    h.Init();
    EXPECT_EQ(h.pulseCount(), 0);  // initialising and releasing are not pulses
    h.LightImpact();
    h.Pulse(HapticType::HeavyImpact);
    EXPECT_EQ(h.pulseCount(), 2);
}

TYPED_TEST(HapticsContract, PulseAfterReleaseInitialisesAgain) {
    IHaptics& h = this->haptics;
    EXPECT_FALSE(h.initialized());
    h.LightImpact();  // the game's vibration helper never calls Init itself
    EXPECT_TRUE(h.initialized());
    h.Release();
    EXPECT_FALSE(h.initialized());
    h.Release();  // a second release is harmless
    h.LightImpact();
    EXPECT_TRUE(h.initialized());
    EXPECT_EQ(h.pulseCount(), 2);
}

TEST(NullHaptics, RecordsInitialisationsAndTheLastKind) {
    NullHaptics h;
    h.Init();
    h.Pulse(HapticType::MediumImpact);
    EXPECT_EQ(h.initCount(), 1);
    EXPECT_EQ(h.lastType(), HapticType::MediumImpact);
    h.Release();
    h.LightImpact();
    EXPECT_EQ(h.initCount(), 2);
    EXPECT_EQ(h.lastType(), HapticType::LightImpact);
}

// Whatever the machine has (no device, no permission on the input devices, no SDL at all), the
// local service keeps counting and says so at most once, never as a warning or an error.
TEST(LocalHaptics, NeverFailsAndReportsAtMostOnce) {
    engine::Log::Capture log;
    {
        LocalHaptics h;
        for (int round = 0; round < 3; ++round) {
            h.Init();
            for (int i = 0; i < 4; ++i)
                h.LightImpact();
            h.Release();
        }
        EXPECT_EQ(h.pulseCount(), 12);
        EXPECT_LE(h.devicePulseCount(), h.pulseCount());
        EXPECT_FALSE(h.hasDevice());  // released
    }
    int info = 0;
    for (const auto& [level, text] : log.lines()) {
        EXPECT_LT(level, engine::LogLevel::Warning) << text;
        if (text.find("Haptics") != std::string::npos)
            ++info;
    }
    EXPECT_LE(info, 1);
}

TEST(LocalHaptics, DestroyingWhileInitialisedLetsTheDeviceGo) {
    auto h = std::make_unique<LocalHaptics>();
    h->LightImpact();
    h.reset();  // the sanitizer run catches a leaked or double-closed device here
    LocalHaptics again;
    again.LightImpact();
    EXPECT_EQ(again.pulseCount(), 1);
}

}  // namespace
