#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/HapticsBackend.h"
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

// A rumble backend that records what it is asked; a device can be plugged in and a start refused.
class FakeRumble final : public engine::IHapticsBackend {
public:
    struct Call {
        float strength;
        float seconds;
    };
    struct State {
        bool refuseOpen = false;
        bool device = false;
        int opens = 0;
        int closes = 0;
        std::vector<Call> rumbles;
    };

    explicit FakeRumble(State& state) : state_(state) {}
    bool Open(std::string& error) override {
        ++state_.opens;
        if (state_.refuseOpen)
            error = "no rumble subsystem";
        return !state_.refuseOpen;
    }
    void Close() override { ++state_.closes; }
    bool HasDevice() const override { return state_.device; }
    bool Rumble(float strength, float seconds) override {
        state_.rumbles.push_back({strength, seconds});
        return state_.device;
    }

private:
    State& state_;
};

TEST(LocalHaptics, PulsesRumbleTheBackendByKindAndCountWhatItAccepted) {
    FakeRumble::State state;
    {
        LocalHaptics h(std::make_unique<FakeRumble>(state));
        h.LightImpact();  // nothing plugged in: asked, refused, still a pulse
        EXPECT_EQ(state.opens, 1);
        EXPECT_FALSE(h.hasDevice());
        state.device = true;
        EXPECT_TRUE(h.hasDevice());
        h.Pulse(HapticType::MediumImpact);
        h.Pulse(HapticType::HeavyImpact);
        EXPECT_EQ(h.pulseCount(), 3);
        EXPECT_EQ(h.devicePulseCount(), 2);

        struct Case {
            float strength;
            float seconds;
        };
        const Case expected[] = {{0.25f, 0.040f}, {0.5f, 0.060f}, {1.0f, 0.080f}};
        ASSERT_EQ(state.rumbles.size(), std::size(expected));
        for (size_t i = 0; i < std::size(expected); ++i) {
            EXPECT_FLOAT_EQ(state.rumbles[i].strength, expected[i].strength) << i;
            EXPECT_FLOAT_EQ(state.rumbles[i].seconds, expected[i].seconds) << i;
        }

        h.Release();
        EXPECT_EQ(state.closes, 1);
        EXPECT_FALSE(h.hasDevice());  // released, whatever is plugged in
        h.LightImpact();              // opens the backend again
        EXPECT_EQ(state.opens, 2);
        EXPECT_EQ(h.devicePulseCount(), 3);
    }
    EXPECT_EQ(state.closes, 2);  // destroyed while initialised
}

TEST(LocalHaptics, ABackendThatCannotStartIsReportedOnceAndNotAskedToRumble) {
    engine::Log::Capture log;
    FakeRumble::State state;
    state.refuseOpen = true;
    state.device = true;
    LocalHaptics h(std::make_unique<FakeRumble>(state));
    for (int round = 0; round < 2; ++round) {
        h.LightImpact();
        h.LightImpact();
        h.Release();
    }
    EXPECT_EQ(state.opens, 2);
    EXPECT_TRUE(state.rumbles.empty());
    EXPECT_FALSE(h.hasDevice());
    EXPECT_EQ(h.pulseCount(), 4);
    EXPECT_EQ(h.devicePulseCount(), 0);
    std::vector<std::string> reports;
    for (const auto& [level, text] : log.lines()) {
        EXPECT_LT(level, engine::LogLevel::Warning) << text;
        if (text.find("Haptics") != std::string::npos)
            reports.push_back(text);
    }
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("no rumble subsystem"), std::string::npos) << reports[0];
}

}  // namespace
