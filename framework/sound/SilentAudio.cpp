/*
 * Simulates playback by counting time. LoadClip records a clip's length, Play turns it into a
 * voice with its remaining real seconds, and Update takes off the frame time and drops voices that
 * ran out. A voice is playing exactly while it is in voices_. Handles count from 1, leaving 0 for
 * failure.
 */
#include "framework/sound/SilentAudio.h"

#include <algorithm>

#include "engine/audio/ClipLength.h"

namespace framework {

engine::AudioClipHandle SilentAudio::LoadClip(const std::string& filePath, std::string& error) {
    double seconds = 0;
    if (!engine::ReadClipLength(filePath, seconds, error))
        return 0;
    engine::AudioClipHandle handle = nextClip_++;
    clipLengths_[handle] = std::max(0.0f, static_cast<float>(seconds));
    return handle;
}

void SilentAudio::UnloadClip(engine::AudioClipHandle clip) {
    // Voices of the clip end with it; an unknown handle changes nothing.
    if (clipLengths_.erase(clip) > 0)
        std::erase_if(voices_, [clip](const Voice& v) { return v.clip == clip; });
}

float SilentAudio::ClipLengthSeconds(engine::AudioClipHandle clip) const {
    auto it = clipLengths_.find(clip);
    return it == clipLengths_.end() ? 0.0f : it->second;
}

engine::AudioVoiceHandle SilentAudio::Play(engine::AudioClipHandle clip,
                                           const engine::AudioPlayParams& params) {
    auto it = clipLengths_.find(clip);
    if (it == clipLengths_.end())
        return 0;
    engine::AudioVoiceHandle handle = nextVoice_++;
    // A zero or negative pitch counts as 1, which also keeps the division valid.
    double pitch = params.pitch > 0 ? params.pitch : 1.0;
    // A 10 second clip started at 4 with pitch 2 has (10 - 4) / 2 = 3 real seconds left.
    double left = (double(it->second) - std::max(0.0f, params.startSeconds)) / pitch;
    // A one-shot started at or past its end is over at once (the handle stays valid, not playing).
    if (params.loop || left > 0)
        voices_.push_back({handle, clip, params.loop, left});
    return handle;
}

std::vector<SilentAudio::Voice>::const_iterator SilentAudio::FindVoice(engine::AudioVoiceHandle voice) const {
    // The binary search relies on voices_ staying sorted by handle; erasing keeps that order.
    auto it = std::lower_bound(voices_.begin(), voices_.end(), voice,
                               [](const Voice& v, engine::AudioVoiceHandle h) { return v.handle < h; });
    return it != voices_.end() && it->handle == voice ? it : voices_.end();
}

void SilentAudio::Stop(engine::AudioVoiceHandle voice, float) {
    auto it = FindVoice(voice);
    if (it != voices_.end())
        voices_.erase(it);
}

void SilentAudio::Update(float realDeltaSeconds) {
    double dt = std::max(0.0f, realDeltaSeconds);
    for (Voice& v : voices_)
        v.secondsLeft -= dt;
    std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.secondsLeft <= 0; });
}

}  // namespace framework
