// What the sound manager plays into when its world has no audio backend (a bare world in tests and
// tools): nothing is heard, but a voice plays for its clip's length (read from the file, not
// decoded) divided by its pitch, or until it is stopped; a looping voice plays until stopped.
// Volumes and fades change nothing here: the manager never reads them back from a backend.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/platform/Backend.h"

namespace framework {

class SilentAudio final : public engine::IAudioBackend {
public:
    engine::AudioClipHandle LoadClip(const std::string& filePath, std::string& error) override;
    void UnloadClip(engine::AudioClipHandle clip) override;
    float ClipLengthSeconds(engine::AudioClipHandle clip) const override;
    engine::AudioVoiceHandle Play(engine::AudioClipHandle clip,
                                  const engine::AudioPlayParams& params) override;
    void Stop(engine::AudioVoiceHandle voice, float) override;
    void SetVolume(engine::AudioVoiceHandle, float) override {}
    bool IsPlaying(engine::AudioVoiceHandle voice) const override {
        return FindVoice(voice) != voices_.end();
    }
    void SetListenerVolume(float volume) override { listenerVolume_ = volume; }
    float ListenerVolume() const override { return listenerVolume_; }
    void Update(float realDeltaSeconds) override;

private:
    struct Voice {
        engine::AudioVoiceHandle handle = 0;
        engine::AudioClipHandle clip = 0;
        bool loop = false;
        double secondsLeft = 0;  // real seconds; double so that frame-sized steps add up exactly enough
    };
    std::map<engine::AudioClipHandle, float> clipLengths_;
    // In handle order (handles only grow, so a new voice goes last); a vector keeps its room, so
    // playing a sound allocates nothing once as many have played at once before.
    std::vector<Voice> voices_;
    std::vector<Voice>::const_iterator FindVoice(engine::AudioVoiceHandle voice) const;

    engine::AudioClipHandle nextClip_ = 1;
    engine::AudioVoiceHandle nextVoice_ = 1;
    float listenerVolume_ = 1.0f;
};

}  // namespace framework
