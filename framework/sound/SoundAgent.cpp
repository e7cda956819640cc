/*
 * Runs one slot through three states: free (serial id 0), playing (with a voice) and paused (busy
 * without a voice). Play fills the slot, Pause gives up the voice but keeps the position, Resume
 * starts a new voice from there, and Reset frees the slot. Update has to run each frame to advance
 * the position and to notice that a sound has ended. Volume and mute come from the group and the
 * slot together.
 */
#include "framework/sound/SoundAgent.h"

#include <algorithm>
#include <cmath>

#include "framework/sound/SoundGroup.h"

namespace framework {

engine::IAudioBackend& SoundAgent::Audio() const {
    return group_.Audio();
}

void SoundAgent::SetMuteInSoundGroup(bool mute) {
    params_.MuteInSoundGroup = mute;
    RefreshVolume();
}

void SoundAgent::SetVolumeInSoundGroup(float volume) {
    params_.VolumeInSoundGroup = std::clamp(volume, 0.0f, 1.0f);
    RefreshVolume();
}

float SoundAgent::EffectiveVolume() const {
    if (group_.Mute() || params_.MuteInSoundGroup)
        return 0.0f;
    // A group at 0.5 and a sound at 0.8 give 0.4.
    return group_.Volume() * params_.VolumeInSoundGroup;
}

engine::AudioVoiceHandle SoundAgent::StartVoice(float startSeconds, float fadeInSeconds) {
    engine::AudioPlayParams play;
    play.loop = params_.Loop;
    play.volume = EffectiveVolume();
    play.fadeInSeconds = std::max(0.0f, fadeInSeconds);
    play.startSeconds = std::max(0.0f, startSeconds);
    play.pitch = params_.Pitch;
    play.spatialBlend = params_.SpatialBlend;
    play.priority = params_.Priority;
    return Audio().Play(clip_.handle, play);
}

bool SoundAgent::Play(int serialId, const std::string& soundAssetName, Clip clip,
                      const PlaySoundParams& params, engine::Object* binding, uint64_t sequence) {
    if (IsBusy())
        Stop(0.0f);
    clip_ = clip;
    // The clip and parameters must be in place before StartVoice, which reads both. The serial id
    // is set only after the voice has started, so a refused sound never makes the slot busy.
    params_ = params;
    params_.VolumeInSoundGroup = std::clamp(params_.VolumeInSoundGroup, 0.0f, 1.0f);
    voice_ = StartVoice(params_.Time, params_.FadeInSeconds);
    if (voice_ == 0) {
        Reset();
        return false;
    }
    serialId_ = serialId;
    soundAssetName_ = soundAssetName;
    binding_ = binding;
    // Kept apart from the weak reference, which when null can not tell a sound that was never
    // bound from one whose object is gone.
    bound_ = binding != nullptr;
    paused_ = false;
    position_ = std::max(0.0f, params_.Time);
    sequence_ = sequence;
    return true;
}

void SoundAgent::Stop(float fadeOutSeconds) {
    // The backend goes on fading the voice by itself; the agent is free for the next sound at once.
    if (voice_ != 0)
        Audio().Stop(voice_, std::max(0.0f, fadeOutSeconds));
    Reset();
}

bool SoundAgent::Pause(float fadeOutSeconds) {
    if (!IsBusy() || paused_)
        return false;
    // The backend has no pause: the voice stops and the agent keeps its place in the clip.
    if (voice_ != 0)
        Audio().Stop(voice_, std::max(0.0f, fadeOutSeconds));
    voice_ = 0;
    paused_ = true;
    return true;
}

bool SoundAgent::Resume(float fadeInSeconds) {
    if (!IsBusy() || !paused_)
        return false;
    float start = position_;
    // A one-shot whose position is at or past the end has nothing left to play, so resuming ends
    // it. A loop wraps instead: position 23 in a 10 second clip becomes 3.
    if (clip_.lengthSeconds > 0 && start >= clip_.lengthSeconds) {
        if (!params_.Loop) {
            Reset();
            return true;
        }
        start = std::fmod(start, clip_.lengthSeconds);
    }
    paused_ = false;
    position_ = start;
    voice_ = StartVoice(start, fadeInSeconds);
    if (voice_ == 0)
        Reset();
    return true;
}

void SoundAgent::RefreshVolume() {
    // Without a voice there is nothing to set; a change made during a pause takes effect when
    // Resume starts the next voice.
    if (voice_ != 0)
        Audio().SetVolume(voice_, EffectiveVolume());
}

void SoundAgent::Update(float realElapseSeconds) {
    if (!IsBusy() || paused_)
        return;
    if (bound_) {
        engine::Object* target = binding_.Get();
        if (!target || target->IsDestroyRequested()) {
            Stop(0.0f);
            return;
        }
    }
    if (voice_ == 0 || !Audio().IsPlaying(voice_)) {
        Reset();
        return;
    }
    // Pitch scales clip time: half a second at pitch 2 moves the position by 1.
    position_ += realElapseSeconds * params_.Pitch;
    if (params_.Loop && clip_.lengthSeconds > 0 && position_ >= clip_.lengthSeconds)
        position_ = std::fmod(position_, clip_.lengthSeconds);
}

void SoundAgent::Reset() {
    serialId_ = 0;
    soundAssetName_.clear();
    clip_ = Clip();
    params_.Clear();
    voice_ = 0;
    binding_.Reset();
    bound_ = false;
    paused_ = false;
    position_ = 0;
}

}  // namespace framework
