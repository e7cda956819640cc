// Audio through SDL2_mixer: clips (.wav, .mp3) decoded whole into mixer chunks, one mixer channel per
// voice. Fades, volumes and the listener (master) volume are applied by Update, with the same ramps
// as the null backend. Pitch resamples the clip (speed and pitch change together); a start time plays
// from inside the clip. Only one instance can be open at a time (the mixer is global).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/VoiceFade.h"
#include "engine/platform/Backend.h"

struct Mix_Chunk;

namespace platform::sdl {

class SdlAudioBackend : public engine::IAudioBackend {
public:
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    engine::AudioClipHandle LoadClip(const std::string& filePath, std::string& error) override;
    void UnloadClip(engine::AudioClipHandle clip) override;
    float ClipLengthSeconds(engine::AudioClipHandle clip) const override;
    engine::AudioVoiceHandle Play(engine::AudioClipHandle clip,
                                  const engine::AudioPlayParams& params) override;
    void Stop(engine::AudioVoiceHandle voice, float fadeOutSeconds) override;
    void SetVolume(engine::AudioVoiceHandle voice, float volume) override;
    bool IsPlaying(engine::AudioVoiceHandle voice) const override;
    void SetListenerVolume(float volume) override;
    float ListenerVolume() const override { return listenerVolume_; }
    void Update(float realDeltaSeconds) override;

    // The level set on the voice's mixer channel (volume × fade × listener), 0 when not playing.
    float AudibleVolume(engine::AudioVoiceHandle voice) const;
    // The device the mixer opened, e.g. "pulseaudio" or "dummy".
    const std::string& driverName() const { return driver_; }
    int channelCount() const { return int(channelVoice_.size()); }

private:
    friend std::unique_ptr<SdlAudioBackend> CreateSdlAudioBackend(std::string& error);
    SdlAudioBackend(std::string driver, int frequency, int channels, int bytesPerSample);

    struct Clip {
        Mix_Chunk* chunk = nullptr;
        float length = 0;
    };
    struct Voice {
        engine::AudioClipHandle clip = 0;
        int channel = -1;
        int priority = 128;
        float volume = 1;
        bool loop = false;
        // Set while a looping voice plays its first pass from a start time; the full clip loops after.
        bool loopAfterFirstPass = false;
        engine::VoiceFade fade;
        Mix_Chunk* chunk = nullptr;  // what the channel plays; owned when `ownedSamples` is not empty
        std::vector<uint8_t> ownedSamples;
        Mix_Chunk* loopChunk = nullptr;  // the full (possibly resampled) clip for the loop
        std::vector<uint8_t> ownedLoopSamples;
    };

    int FreeChannel(int priority);
    void EndVoice(engine::AudioVoiceHandle handle);
    void ApplyVolume(const Voice& v) const;
    bool ChannelBusy(const Voice& v) const;
    std::vector<uint8_t> Resample(const Mix_Chunk& chunk, float pitch) const;

    std::string driver_;
    int frequency_ = 44100;
    int outputChannels_ = 2;
    int bytesPerSample_ = 2;
    float listenerVolume_ = 1.0f;
    std::map<engine::AudioClipHandle, Clip> clips_;
    std::map<engine::AudioVoiceHandle, std::unique_ptr<Voice>> voices_;
    std::vector<engine::AudioVoiceHandle> channelVoice_;  // per mixer channel; 0 when free
    engine::AudioClipHandle nextClip_ = 1;
    engine::AudioVoiceHandle nextVoice_ = 1;
};

// Opens the default audio device (SDL_AUDIODRIVER chooses another). Returns null with a clear
// error when there is no device, so that the caller can fall back to the null backend.
std::unique_ptr<SdlAudioBackend> CreateSdlAudioBackend(std::string& error);

}  // namespace platform::sdl
