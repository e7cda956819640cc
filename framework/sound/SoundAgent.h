// One voice slot of a sound group: the sound it holds (serial id, asset, priority, volume and mute
// within the group), the backend voice playing it, and the object it is bound to. A group has a
// fixed number of agents; a new sound takes a free one or replaces a lower-priority one.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/platform/Backend.h"
#include "framework/sound/PlaySoundParams.h"

namespace framework {

class SoundGroup;

class SoundAgent {
public:
    explicit SoundAgent(SoundGroup& group) : group_(group) {}
    SoundAgent(const SoundAgent&) = delete;
    SoundAgent& operator=(const SoundAgent&) = delete;

    SoundGroup& GetSoundGroup() const { return group_; }
    // Holding a sound, playing or paused.
    bool IsBusy() const { return serialId_ != 0; }
    bool IsPaused() const { return paused_; }
    int SerialId() const { return serialId_; }
    const std::string& SoundAssetName() const { return soundAssetName_; }
    int Priority() const { return params_.Priority; }
    // Seconds into the clip, as far as the agent has counted.
    float Time() const { return position_; }
    engine::AudioVoiceHandle Voice() const { return voice_; }

    bool MuteInSoundGroup() const { return params_.MuteInSoundGroup; }
    void SetMuteInSoundGroup(bool mute);
    float VolumeInSoundGroup() const { return params_.VolumeInSoundGroup; }
    void SetVolumeInSoundGroup(float volume);
    // What the voice is set to: 0 when muted in any way, else group volume times volume in group.
    float EffectiveVolume() const;

private:
    friend class SoundGroup;
    friend class SoundComponent;

    struct Clip {
        engine::AudioClipHandle handle = 0;
        float lengthSeconds = 0;
    };

    // False when the backend would not start the voice; the agent is then free.
    bool Play(int serialId, const std::string& soundAssetName, Clip clip, const PlaySoundParams& params,
              engine::Object* binding, uint64_t sequence);
    void Stop(float fadeOutSeconds);
    bool Pause(float fadeOutSeconds);
    bool Resume(float fadeInSeconds);
    void RefreshVolume();
    // Counts the clip position, ends a sound whose voice finished or whose bound object is gone.
    void Update(float realElapseSeconds);
    uint64_t Sequence() const { return sequence_; }

    engine::IAudioBackend& Audio() const;
    engine::AudioVoiceHandle StartVoice(float startSeconds, float fadeInSeconds);
    void Reset();

    SoundGroup& group_;
    int serialId_ = 0;
    std::string soundAssetName_;
    Clip clip_;
    PlaySoundParams params_;
    engine::AudioVoiceHandle voice_ = 0;
    engine::WeakRef<engine::Object> binding_;
    bool bound_ = false;
    bool paused_ = false;
    float position_ = 0;
    uint64_t sequence_ = 0;  // when it started: among equals the oldest is replaced first
};

}  // namespace framework
