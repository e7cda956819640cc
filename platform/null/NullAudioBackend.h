// Audio that plays nothing but keeps the state a real device would: a voice plays for its clip's
// length (scaled by pitch) unless it loops, fades follow the time given to Update, and Stop ends
// it. Deterministic, so headless runs and tests see the same sounds start and end on the same frames.
#pragma once

#include <map>
#include <string>

#include "engine/audio/VoiceFade.h"
#include "engine/platform/Backend.h"

namespace platform::null {

class NullAudioBackend final : public engine::IAudioBackend {
public:
    // Reads the clip's length from its file (WAV header or MP3 frames); nothing is decoded.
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

    // A clip of a given length with no file behind it (tests, tools).
    engine::AudioClipHandle AddClip(const std::string& name, float lengthSeconds);
    // What a listener would hear of a voice: its volume × fade × listener volume; 0 when not playing.
    float AudibleVolume(engine::AudioVoiceHandle voice) const;
    // Seconds into the clip (wrapped when looping); 0 when not playing.
    float PlaybackTime(engine::AudioVoiceHandle voice) const;
    int PlayingCount() const { return int(voices_.size()); }

private:
    struct Clip {
        std::string name;
        float length = 0;
    };
    struct Voice {
        engine::AudioClipHandle clip = 0;
        float length = 0;
        double time = 0;  // double: frame-sized steps must add up to the clip length exactly enough
        float pitch = 1;
        float volume = 1;
        bool loop = false;
        engine::VoiceFade fade;
    };
    std::map<engine::AudioClipHandle, Clip> clips_;
    std::map<engine::AudioVoiceHandle, Voice> voices_;  // ordered: updates run in start order
    engine::AudioClipHandle nextClip_ = 1;
    engine::AudioVoiceHandle nextVoice_ = 1;
    float listenerVolume_ = 1.0f;
};

}  // namespace platform::null
