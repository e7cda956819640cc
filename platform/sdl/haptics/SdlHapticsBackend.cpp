#include "platform/sdl/haptics/SdlHapticsBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace platform::sdl {

SdlHapticsBackend::~SdlHapticsBackend() {
    Close();
}

bool SdlHapticsBackend::Open(std::string& error) {
    if (!AnyUp()) {
        hapticUp_ = SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0;
        controllerUp_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    }
    if (!AnyUp()) {
        error = SDL_GetError();
        return false;
    }
    if (!HasDevice())
        OpenDevice();
    return true;
}

void SdlHapticsBackend::Close() {
    ForgetIfSdlWasShutDown();
    CloseDevice();
    if (controllerUp_)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (hapticUp_)
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    controllerUp_ = hapticUp_ = false;
}

bool SdlHapticsBackend::Rumble(float strength, float seconds) {
    ForgetIfSdlWasShutDown();
    if (!AnyUp())
        return false;
    // A device plugged in (or pulled out) since the last rumble is picked up here; with nothing
    // connected this is one cheap count of the joysticks.
    if (!Attached()) {
        CloseDevice();
        OpenDevice();
    }
    strength = std::clamp(strength, 0.0f, 1.0f);
    auto milliseconds = static_cast<Uint32>(std::lround(std::max(0.0f, seconds) * 1000.0f));
    bool played = false;
    if (controller_) {
        auto level = static_cast<Uint16>(strength * 0xFFFF);
        played = SDL_GameControllerRumble(controller_, level, level, milliseconds) == 0;
    } else if (haptic_) {
        played = SDL_HapticRumblePlay(haptic_, strength, milliseconds) == 0;
    }
    // A failed rumble usually means the device went away; look again at the next one.
    if (!played)
        CloseDevice();
    return played;
}

// SDL_Quit elsewhere (the window going away first) closes every device behind our back; the handles
// are then gone and must be forgotten, not closed.
void SdlHapticsBackend::ForgetIfSdlWasShutDown() {
    if (controllerUp_ && !SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
        controllerUp_ = false;
        controller_ = nullptr;
    }
    if (hapticUp_ && !SDL_WasInit(SDL_INIT_HAPTIC)) {
        hapticUp_ = false;
        haptic_ = nullptr;
    }
}

// Prefers a game controller with rumble; falls back to any haptic device that can rumble.
void SdlHapticsBackend::OpenDevice() {
    if (controllerUp_) {
        for (int i = 0, n = SDL_NumJoysticks(); i < n; ++i) {
            if (!SDL_IsGameController(i))
                continue;
            if (SDL_GameController* c = SDL_GameControllerOpen(i)) {
                if (SDL_GameControllerHasRumble(c)) {
                    controller_ = c;
                    return;
                }
                SDL_GameControllerClose(c);
            }
        }
    }
    if (hapticUp_) {
        for (int i = 0, n = SDL_NumHaptics(); i < n; ++i) {
            if (SDL_Haptic* h = SDL_HapticOpen(i)) {
                if (SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) {
                    haptic_ = h;
                    return;
                }
                SDL_HapticClose(h);
            }
        }
    }
}

void SdlHapticsBackend::CloseDevice() {
    if (controller_)
        SDL_GameControllerClose(controller_);
    if (haptic_)
        SDL_HapticClose(haptic_);
    controller_ = nullptr;
    haptic_ = nullptr;
}

bool SdlHapticsBackend::Attached() const {
    if (controller_)
        return SDL_GameControllerGetAttached(controller_) == SDL_TRUE;
    return haptic_ != nullptr;
}

}  // namespace platform::sdl
