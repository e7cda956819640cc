// The audio the sound manager uses when the world has none: nothing is heard, but clips load from
// files that exist and voices stay playing for the length of their clip (read from a WAV header;
// a clip of unknown length ends at the next update unless it loops), so the manager's state reads
// as it would with real audio.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform/Backend.h"

namespace framework {

// The length of a PCM WAV file in seconds; 0 when the file is not one or can not be read.
float WavLengthSeconds(const std::string& filePath);

class SilentAudioBackend final : public engine::IAudioBackend {
public:
    engine::AudioClipHandle LoadClip(const std::string& filePath, std::string& error) override;
    void UnloadClip(engine::AudioClipHandle clip) override;
    float ClipLengthSeconds(engine::AudioClipHandle clip) const override;
    engine::AudioVoiceHandle Play(engine::AudioClipHandle clip,
                                  const engine::AudioPlayParams& params) override;
    void Stop(engine::AudioVoiceHandle voice, float fadeOutSeconds) override;
    void SetVolume(engine::AudioVoiceHandle voice, float volume) override;
    bool IsPlaying(engine::AudioVoiceHandle voice) const override;
    void SetListenerVolume(float volume) override { listenerVolume_ = volume; }
    float ListenerVolume() const override { return listenerVolume_; }
    void Update(float realDeltaSeconds) override;

private:
    struct Voice {
        float remaining;  // seconds left; looping voices never run out
        bool loop;
    };
    std::unordered_map<engine::AudioClipHandle, float> clips_;
    std::unordered_map<engine::AudioVoiceHandle, Voice> voices_;
    std::vector<engine::AudioVoiceHandle> ended_;
    engine::AudioClipHandle nextClip_ = 0;
    engine::AudioVoiceHandle nextVoice_ = 0;
    float listenerVolume_ = 1.0f;
};

}  // namespace framework
