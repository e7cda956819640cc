// Chooses and opens the backends of a run: the SDL window (on screen, or off-screen for pictures)
// with SDL audio and rumble on screen, or the headless window with the null audio and haptics
// backends when no display opens.
#pragma once

#include <memory>
#include <string>

#include "app/Options.h"
#include "engine/platform/Backend.h"
#include "engine/platform/HapticsBackend.h"

namespace platform::null {
class NullWindowBackend;
}

namespace app {

struct Backends {
    std::unique_ptr<engine::IWindowBackend> window;           // what the world talks to
    std::unique_ptr<engine::IWindowBackend> innerWindow;      // the SDL window under a script, if any
    platform::null::NullWindowBackend* nullWindow = nullptr;  // set in headless runs
    std::unique_ptr<engine::IAudioBackend> audio;
    std::unique_ptr<engine::IHapticsBackend> haptics;  // handed to the game's haptics service
    bool headless = true;
    bool fixedFrameTime = true;  // headless and picture runs step a fixed frame time
};

// Opens what `options` ask for; false with `error` only for a fault of the options themselves
// (an unreadable touch script). A missing display or audio device falls back with a log line.
bool OpenBackends(const Options& options, Backends& out, std::string& error);

}  // namespace app
