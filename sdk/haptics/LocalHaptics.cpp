#include "sdk/haptics/LocalHaptics.h"

#include "engine/core/Log.h"

#if FRIMBLE_HAPTICS_SDL
#include <SDL.h>
#endif

namespace sdk {

#if FRIMBLE_HAPTICS_SDL

namespace {

struct PulseShape {
    float strength;  // 0..1 of the motor's range
    unsigned milliseconds;
};

// Gamepad motors need a few tens of milliseconds to spin up, so even a light tap lasts that long.
PulseShape ShapeOf(HapticType type) {
    switch (type) {
        case HapticType::MediumImpact:
            return {0.5f, 60};
        case HapticType::HeavyImpact:
            return {1.0f, 80};
        case HapticType::LightImpact:
            break;
    }
    return {0.25f, 40};
}

}  // namespace

// The SDL side: which subsystems this service started, and the one device it drives.
struct LocalHaptics::Device {
    bool hapticUp = false;
    bool controllerUp = false;
    SDL_GameController* controller = nullptr;
    SDL_Haptic* haptic = nullptr;

    bool anyUp() const { return hapticUp || controllerUp; }

    // SDL_Quit elsewhere (the window going away first) closes every device behind our back; the
    // handles are then gone and must be forgotten, not closed.
    void ForgetIfSdlWasShutDown() {
        if (controllerUp && !SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
            controllerUp = false;
            controller = nullptr;
        }
        if (hapticUp && !SDL_WasInit(SDL_INIT_HAPTIC)) {
            hapticUp = false;
            haptic = nullptr;
        }
    }

    void Start() {
        hapticUp = SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0;
        controllerUp = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    }

    void Stop() {
        ForgetIfSdlWasShutDown();
        CloseDevice();
        if (controllerUp)
            SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        if (hapticUp)
            SDL_QuitSubSystem(SDL_INIT_HAPTIC);
        controllerUp = hapticUp = false;
    }

    void CloseDevice() {
        if (controller)
            SDL_GameControllerClose(controller);
        if (haptic)
            SDL_HapticClose(haptic);
        controller = nullptr;
        haptic = nullptr;
    }

    bool Attached() const {
        if (controller)
            return SDL_GameControllerGetAttached(controller) == SDL_TRUE;
        return haptic != nullptr;
    }

    // Prefers a game controller with rumble; falls back to any haptic device that can rumble.
    void OpenDevice() {
        if (controllerUp) {
            for (int i = 0, n = SDL_NumJoysticks(); i < n; ++i) {
                if (!SDL_IsGameController(i))
                    continue;
                if (SDL_GameController* c = SDL_GameControllerOpen(i)) {
                    if (SDL_GameControllerHasRumble(c)) {
                        controller = c;
                        return;
                    }
                    SDL_GameControllerClose(c);
                }
            }
        }
        if (hapticUp) {
            for (int i = 0, n = SDL_NumHaptics(); i < n; ++i) {
                if (SDL_Haptic* h = SDL_HapticOpen(i)) {
                    if (SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) {
                        haptic = h;
                        return;
                    }
                    SDL_HapticClose(h);
                }
            }
        }
    }

    bool Play(PulseShape shape) {
        if (controller) {
            auto level = static_cast<Uint16>(shape.strength * 0xFFFF);
            return SDL_GameControllerRumble(controller, level, level, shape.milliseconds) == 0;
        }
        if (haptic)
            return SDL_HapticRumblePlay(haptic, shape.strength, shape.milliseconds) == 0;
        return false;
    }
};

LocalHaptics::LocalHaptics() : device_(std::make_unique<Device>()) {}

LocalHaptics::~LocalHaptics() {
    Release();
}

void LocalHaptics::Init() {
    if (initialized_)
        return;
    initialized_ = true;
    device_->Start();
    if (!device_->anyUp()) {
        ReportUnavailable(SDL_GetError());
        return;
    }
    device_->OpenDevice();
}

void LocalHaptics::Release() {
    if (!initialized_)
        return;
    initialized_ = false;
    device_->Stop();
}

bool LocalHaptics::hasDevice() const {
    return device_->controller || device_->haptic;
}

void LocalHaptics::Pulse(HapticType type) {
    Init();
    ++pulseCount_;
    device_->ForgetIfSdlWasShutDown();
    if (!device_->anyUp())
        return;
    // A device plugged in (or pulled out) since the last pulse is picked up here; with nothing
    // connected this is one cheap count of the joysticks.
    if (!device_->Attached()) {
        device_->CloseDevice();
        device_->OpenDevice();
    }
    if (device_->Play(ShapeOf(type))) {
        ++devicePulseCount_;
    } else if (hasDevice()) {
        // A failed rumble usually means the device went away; look again at the next pulse.
        device_->CloseDevice();
    }
}

#else  // !FRIMBLE_HAPTICS_SDL

struct LocalHaptics::Device {};

LocalHaptics::LocalHaptics() = default;

LocalHaptics::~LocalHaptics() = default;

void LocalHaptics::Init() {
    if (initialized_)
        return;
    initialized_ = true;
    ReportUnavailable("built without SDL");
}

void LocalHaptics::Release() {
    initialized_ = false;
}

bool LocalHaptics::hasDevice() const {
    return false;
}

void LocalHaptics::Pulse(HapticType) {
    Init();
    ++pulseCount_;
}

#endif

void LocalHaptics::ReportUnavailable(const char* reason) {
    if (reportedUnavailable_)
        return;
    reportedUnavailable_ = true;
    engine::Log::Info("Haptics: no rumble ({0}); pulses are only counted", reason ? reason : "");
}

}  // namespace sdk
