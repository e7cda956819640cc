// Rumble through SDL: a game controller with rumble if one is connected, else any haptic device that
// can rumble. Starts (and quits) only the haptic and game controller subsystems, so it works with or
// without a window, and copes with SDL being shut down by someone else while it is open.
#pragma once

#include "engine/platform/HapticsBackend.h"

struct _SDL_GameController;
struct _SDL_Haptic;

namespace platform::sdl {

class SdlHapticsBackend final : public engine::IHapticsBackend {
public:
    SdlHapticsBackend() = default;
    ~SdlHapticsBackend() override;
    SdlHapticsBackend(const SdlHapticsBackend&) = delete;
    SdlHapticsBackend& operator=(const SdlHapticsBackend&) = delete;

    bool Open(std::string& error) override;
    void Close() override;
    bool HasDevice() const override { return controller_ || haptic_; }
    bool Rumble(float strength, float seconds) override;

private:
    bool AnyUp() const { return hapticUp_ || controllerUp_; }
    void ForgetIfSdlWasShutDown();
    void OpenDevice();
    void CloseDevice();
    bool Attached() const;

    bool hapticUp_ = false;
    bool controllerUp_ = false;
    _SDL_GameController* controller_ = nullptr;
    _SDL_Haptic* haptic_ = nullptr;
};

}  // namespace platform::sdl
