#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/sdl/haptics/SdlHapticsBackend.h"

namespace {

using platform::sdl::SdlHapticsBackend;

// Whatever is plugged into the machine running this, the backend opens and closes cleanly, and a
// rumble reports a device only when one is open.
TEST(SdlHapticsBackend, OpensClosesAndRumblesOnlyWithADevice) {
    SdlHapticsBackend rumble;
    rumble.Close();  // before any Open: harmless
    std::string error;
    if (!rumble.Open(error)) {
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(rumble.Rumble(0.25f, 0.04f));
        return;
    }
    EXPECT_TRUE(rumble.Open(error));  // a second Open keeps what the first started
    bool played = rumble.Rumble(0.25f, 0.04f);
    EXPECT_EQ(played, rumble.HasDevice());
    rumble.Close();
    EXPECT_FALSE(rumble.HasDevice());
    EXPECT_FALSE(rumble.Rumble(0.25f, 0.04f));  // closed
    rumble.Close();
}

// The window quits SDL on its way out, which closes every device behind the backend's back: the
// handles must then be forgotten, not closed again (the sanitizer run catches a double close).
TEST(SdlHapticsBackend, SurvivesSdlShuttingDownUnderIt) {
    std::string error;
    {
        SdlHapticsBackend rumble;
        if (!rumble.Open(error))
            GTEST_FAIL() << "the haptic and game controller subsystems did not start: " << error;
        rumble.Rumble(1.0f, 0.01f);
        SDL_Quit();
        EXPECT_FALSE(rumble.Rumble(1.0f, 0.01f));
        EXPECT_FALSE(rumble.HasDevice());
    }  // destroyed after SDL went away
    SdlHapticsBackend again;
    EXPECT_TRUE(again.Open(error)) << error;
    again.Close();
}

}  // namespace
