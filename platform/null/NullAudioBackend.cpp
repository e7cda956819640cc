/*
 * Simulates audio playback as plain bookkeeping: clips are names with lengths, and voices are
 * clocks running against them. Play puts a voice into voices_, and being in that map is what
 * counts as playing; Update moves the clocks and fades and drops voices that have ended. Time
 * passes just through Update, so without calls to it a voice never runs out.
 */
#include "platform/null/NullAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/ClipLength.h"

namespace platform::null {

engine::AudioClipHandle NullAudioBackend::LoadClip(const std::string& filePath, std::string& error) {
    double seconds = 0;
    if (!engine::ReadClipLength(filePath, seconds, error)) {
        // Handles start at 1, so 0 can stand for failure.
        return 0;
    }
    return AddClip(filePath, float(seconds));
}

engine::AudioClipHandle NullAudioBackend::AddClip(const std::string& name, float lengthSeconds) {
    // Names are not compared: adding the same one twice gives two independent clips.
    const engine::AudioClipHandle handle = nextClip_++;
    clips_[handle] = {name, std::max(0.0f, lengthSeconds)};
    return handle;
}

void NullAudioBackend::UnloadClip(engine::AudioClipHandle clip) {
    if (clips_.erase(clip) == 0) {
        return;
    }
    // Voices keep their own copy of the length and would play on without the clip, so they are
    // removed with it.
    std::erase_if(voices_, [clip](const auto& v) { return v.second.clip == clip; });
}

float NullAudioBackend::ClipLengthSeconds(engine::AudioClipHandle clip) const {
    auto it = clips_.find(clip);
    return it == clips_.end() ? 0.0f : it->second.length;
}

engine::AudioVoiceHandle NullAudioBackend::Play(engine::AudioClipHandle clip,
                                                const engine::AudioPlayParams& params) {
    auto it = clips_.find(clip);
    if (it == clips_.end()) {
        return 0;
    }
    const engine::AudioVoiceHandle handle = nextVoice_++;
    Voice v;
    v.clip = clip;
    v.length = it->second.length;
    v.loop = params.loop;
    // A zero or negative pitch would keep the clock from moving forward, so it becomes normal
    // speed.
    v.pitch = params.pitch > 0 ? params.pitch : 1.0f;
    v.volume = std::clamp(params.volume, 0.0f, 1.0f);
    v.time = std::max(0.0f, params.startSeconds);
    // A loop wraps its start: 5 seconds into a 2-second clip begins at 1. Length 0 is left out
    // because fmod by zero gives NaN.
    if (v.loop && v.length > 0) {
        v.time = std::fmod(v.time, double(v.length));
    }
    // A one-shot started at or past its end is over at once (the handle stays valid, not playing).
    if (!v.loop && v.time >= v.length) {
        return handle;
    }
    v.fade.StartIn(params.fadeInSeconds);
    voices_[handle] = v;
    return handle;
}

void NullAudioBackend::Stop(engine::AudioVoiceHandle voice, float fadeOutSeconds) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) {
        return;
    }
    if (fadeOutSeconds <= 0) {
        voices_.erase(it);
        return;
    }
    // The voice stays in the map and counts as playing until Update finishes the fade.
    it->second.fade.StartOut(fadeOutSeconds);
}

void NullAudioBackend::SetVolume(engine::AudioVoiceHandle voice, float volume) {
    auto it = voices_.find(voice);
    if (it != voices_.end()) {
        it->second.volume = std::clamp(volume, 0.0f, 1.0f);
    }
}

bool NullAudioBackend::IsPlaying(engine::AudioVoiceHandle voice) const {
    return voices_.contains(voice);
}

void NullAudioBackend::SetListenerVolume(float volume) {
    listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

void NullAudioBackend::Update(float realDeltaSeconds) {
    const float dt = std::max(0.0f, realDeltaSeconds);
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        // Pitch scales the clock but not the fade. A 1-second one-shot at pitch 2 with steps of
        // 0.25 s reaches 0.5, then 1.0, and ends on the second update.
        v.time += double(dt) * v.pitch;
        bool playing = v.fade.Advance(dt);
        if (v.loop) {
            if (v.length > 0) {
                v.time = std::fmod(v.time, double(v.length));
            }
        } else if (v.time >= v.length) {
            playing = false;
        }
        // Erasing invalidates the iterator, so the loop continues from the one erase returns.
        it = playing ? std::next(it) : voices_.erase(it);
    }
}

float NullAudioBackend::AudibleVolume(engine::AudioVoiceHandle voice) const {
    auto it = voices_.find(voice);
    // Volume 0.8, fade 0.5 and listener 0.5 give 0.2.
    return it == voices_.end() ? 0.0f : it->second.volume * it->second.fade.gain * listenerVolume_;
}

float NullAudioBackend::PlaybackTime(engine::AudioVoiceHandle voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0.0f : float(it->second.time);
}

}  // namespace platform::null
