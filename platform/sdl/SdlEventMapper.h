// Turns SDL events into the engine's window events: the left mouse button and the first finger
// become one pointer (window pixels, origin top left), focus and minimise changes become pause
// changes, a new window size becomes a size change, closing the window becomes a quit request.
#pragma once

#include <SDL2/SDL.h>

#include "engine/platform/Backend.h"

namespace platform::sdl {

class SdlEventMapper {
public:
    // `windowId` filters window events of other windows; 0 accepts all.
    void Handle(const SDL_Event& event, uint32_t windowId, int windowWidth, int windowHeight,
                engine::WindowEvents& out);

    bool pointerDown() const { return source_ != Source::None; }
    bool paused() const { return paused_; }

private:
    enum class Source { None, Mouse, Finger };
    void SetPause(engine::WindowEvents& out);
    void Cancel(engine::WindowEvents& out);

    Source source_ = Source::None;
    SDL_FingerID finger_ = 0;
    engine::Vector2 last_;
    bool focused_ = true;
    bool minimized_ = false;
    bool paused_ = false;
};

}  // namespace platform::sdl
