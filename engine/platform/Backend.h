// The small interfaces the engine needs of a platform backend: a window (events, presenting a
// frame, reading pixels back) and audio. platform/null and platform/sdl implement them; nothing
// above platform/ sees SDL or GL.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderFrame.h"

namespace engine {

// One pointer transition reported by a backend. Positions are window pixels, origin top left
// (the engine turns them into touch coordinates, origin bottom left, as phones report them).
struct PointerEvent {
    enum class Type { Down, Move, Up, Cancel };
    Type type = Type::Move;
    Vector2 position;
};

struct WindowEvents {
    std::vector<PointerEvent> pointer;
    bool quitRequested = false;
    bool pauseChanged = false;  // focus lost or regained, minimised or restored
    bool paused = false;        // the new pause state when pauseChanged
    bool sizeChanged = false;   // the window took a new size (Width and Height tell it)
    void Clear() {
        pointer.clear();
        quitRequested = false;
        pauseChanged = false;
        sizeChanged = false;
    }
};

class IWindowBackend {
public:
    virtual ~IWindowBackend() = default;
    virtual bool IsHeadless() const = 0;
    // Gathers what happened since the last call. `realSeconds` (unscaled time since the start, as
    // the frame loop counts it) and `frame` let a scripted backend release its events at their time.
    virtual void Poll(double realSeconds, int64_t frame, WindowEvents& out) = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Draws the frame and shows it (or only draws it when off-screen).
    virtual void Present(const RenderFrame& frame) = 0;
    // The pixels of the last presented frame, RGBA8, rows top to bottom. False when there are none.
    virtual bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) = 0;
    // Seconds of wall-clock time since the backend started; used for real-time waits.
    virtual double RealSeconds() const = 0;
};

struct AudioPlayParams {
    bool loop = false;
    float volume = 1.0f;  // 0..1, already multiplied by group volume and mute
    float fadeInSeconds = 0.0f;
    float startSeconds = 0.0f;
    float pitch = 1.0f;
    float spatialBlend = 0.0f;
    int priority = 128;
};

using AudioClipHandle = int;   // 0 = none
using AudioVoiceHandle = int;  // 0 = none

class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;
    // Reads a clip from a file (.wav or .mp3). Returns 0 and sets `error` when it cannot.
    virtual AudioClipHandle LoadClip(const std::string& filePath, std::string& error) = 0;
    virtual void UnloadClip(AudioClipHandle clip) = 0;
    virtual float ClipLengthSeconds(AudioClipHandle clip) const = 0;
    virtual AudioVoiceHandle Play(AudioClipHandle clip, const AudioPlayParams& params) = 0;
    virtual void Stop(AudioVoiceHandle voice, float fadeOutSeconds) = 0;
    virtual void SetVolume(AudioVoiceHandle voice, float volume) = 0;
    virtual bool IsPlaying(AudioVoiceHandle voice) const = 0;
    virtual void SetListenerVolume(float volume) = 0;
    virtual float ListenerVolume() const = 0;
    // Advances fades and ends finished voices; real seconds.
    virtual void Update(float realDeltaSeconds) = 0;
};

}  // namespace engine
