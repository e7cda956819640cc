/*
 * Plays sound clips on SDL_mixer channels for the engine. LoadClip stores decoded chunks in
 * clips_, Play turns a clip and its parameters into a Voice on one channel, and Update, which has
 * to run regularly, restarts loops, advances fades and ends voices whose channel fell silent.
 * channelVoice_ and voices_ mirror each other: a non-zero channel entry is the handle of a voice
 * in voices_. Voices borrow sample memory from their clip, so they end before its chunk is freed.
 */
#include "platform/sdl/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace platform::sdl {

namespace {

constexpr int kMixerChannels = 32;
constexpr int kFrequency = 44100;
constexpr int kBufferFrames = 1024;
constexpr float kMinPitch = 0.1f;
constexpr float kMaxPitch = 4.0f;

// Set after a successful open and cleared at the end of the destructor, so that a second instance
// cannot halt or close the mixer under the first.
bool g_open = false;

}  // namespace

std::unique_ptr<SdlAudioBackend> CreateSdlAudioBackend(std::string& error) {
    if (g_open) {
        error = "The SDL audio backend is already open (the mixer is shared by the whole process)";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("No audio: SDL could not start its audio subsystem (") + SDL_GetError() + ")";
        return nullptr;
    }
    const char* current = SDL_GetCurrentAudioDriver();
    const std::string driver = current ? current : "none";
    const int decoders = Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, kBufferFrames) != 0) {
        error = "No audio device could be opened (driver " + driver + "): " + Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    if (!(decoders & MIX_INIT_MP3)) {
        engine::Log::Warning("SDL_mixer has no MP3 decoder: music clips will not load ({0})", Mix_GetError());
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // The device may run at another rate or channel count than requested, so lengths, start
    // offsets and resampling use the values read back here. 16-bit samples give 16 / 8 = 2 bytes.
    Mix_QuerySpec(&frequency, &format, &channels);
    Mix_AllocateChannels(kMixerChannels);
    g_open = true;
    return std::unique_ptr<SdlAudioBackend>(
        new SdlAudioBackend(driver, frequency, channels, int(SDL_AUDIO_BITSIZE(format)) / 8));
}

SdlAudioBackend::SdlAudioBackend(std::string driver, int frequency, int channels, int bytesPerSample)
    : driver_(std::move(driver)),
      frequency_(frequency),
      outputChannels_(channels),
      bytesPerSample_(bytesPerSample),
      channelVoice_(kMixerChannels, 0) {}

SdlAudioBackend::~SdlAudioBackend() {
    Mix_HaltChannel(-1);
    // Voices go before clips, because EndVoice looks up the clip's chunk to decide what the voice
    // owns. Each call erases its entry, so begin() moves on until the map is empty.
    while (!voices_.empty()) {
        EndVoice(voices_.begin()->first);
    }
    for (auto& [handle, clip] : clips_) {
        Mix_FreeChunk(clip.chunk);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_open = false;
}

engine::AudioClipHandle SdlAudioBackend::LoadClip(const std::string& filePath, std::string& error) {
    // The file is opened and closed here rather than by Mix_LoadWAV, which leaks its stream when a
    // file is too short to identify.
    SDL_RWops* stream = SDL_RWFromFile(filePath.c_str(), "rb");
    if (!stream) {
        error = filePath + ": " + SDL_GetError();
        return 0;
    }
    Mix_Chunk* chunk = Mix_LoadWAV_RW(stream, 0);
    SDL_RWclose(stream);
    if (!chunk) {
        error = filePath + ": " + Mix_GetError();
        return 0;
    }
    // The chunk is already in the device's format, so the device's rate applies: 176400 bytes of
    // 16-bit stereo at 44100 Hz are 176400 / 4 / 44100 = 1 second.
    const double frameBytes = double(outputChannels_) * bytesPerSample_;
    const engine::AudioClipHandle handle = nextClip_++;
    clips_[handle] = {chunk, float(double(chunk->alen) / frameBytes / frequency_)};
    return handle;
}

void SdlAudioBackend::UnloadClip(engine::AudioClipHandle clip) {
    auto it = clips_.find(clip);
    if (it == clips_.end()) {
        return;
    }
    // Handles are gathered first because EndVoice erases from voices_, which would invalidate the
    // loop's iterator. The voices must end while the clip is still in clips_: otherwise EndVoice
    // would take the shared chunk for one the voice owns and free it too.
    std::vector<engine::AudioVoiceHandle> using_;
    for (const auto& [handle, voice] : voices_) {
        if (voice->clip == clip) {
            using_.push_back(handle);
        }
    }
    for (auto handle : using_) {
        EndVoice(handle);
    }
    Mix_FreeChunk(it->second.chunk);
    clips_.erase(it);
}

float SdlAudioBackend::ClipLengthSeconds(engine::AudioClipHandle clip) const {
    auto it = clips_.find(clip);
    return it == clips_.end() ? 0.0f : it->second.length;
}

// Linear resampling of interleaved 16-bit frames: playing the result at the device rate changes speed
// and pitch together, as a turntable would.
std::vector<uint8_t> SdlAudioBackend::Resample(const Mix_Chunk& chunk, float pitch) const {
    const int channels = outputChannels_;
    // A frame is one 16-bit sample per channel, hence the 2. Play calls this only for 2-byte
    // output and a non-empty chunk; with zero frames, inFrames - 1 would wrap around.
    const size_t inFrames = chunk.alen / (size_t(channels) * 2);
    const auto* in = reinterpret_cast<const int16_t*>(chunk.abuf);
    // Pitch 2 turns 4 frames into 2, read from positions 0 and 2. Pitch 0.5 gives 8, the last read
    // from 3.5, where i0 and i1 are both 3 and the final frame is held.
    const size_t outFrames = std::max<size_t>(1, size_t(std::floor(double(inFrames) / pitch)));
    std::vector<uint8_t> bytes(outFrames * channels * 2);
    auto* out = reinterpret_cast<int16_t*>(bytes.data());
    for (size_t i = 0; i < outFrames; ++i) {
        const double at = double(i) * pitch;
        const size_t i0 = std::min(inFrames - 1, size_t(at));
        const size_t i1 = std::min(inFrames - 1, i0 + 1);
        const double t = at - double(i0);
        for (int c = 0; c < channels; ++c) {
            const double s = in[i0 * channels + c] * (1.0 - t) + in[i1 * channels + c] * t;
            out[i * channels + c] = int16_t(std::lround(s));
        }
    }
    return bytes;
}

engine::AudioVoiceHandle SdlAudioBackend::Play(engine::AudioClipHandle clip,
                                               const engine::AudioPlayParams& params) {
    auto it = clips_.find(clip);
    if (it == clips_.end()) {
        return 0;
    }
    Mix_Chunk* source = it->second.chunk;
    const engine::AudioVoiceHandle handle = nextVoice_++;
    auto v = std::make_unique<Voice>();
    v->clip = clip;
    v->priority = params.priority;
    v->volume = std::clamp(params.volume, 0.0f, 1.0f);
    v->loop = params.loop;

    const float pitch = std::clamp(params.pitch > 0 ? params.pitch : 1.0f, kMinPitch, kMaxPitch);
    if (std::fabs(pitch - 1.0f) > 0.001f && bytesPerSample_ == 2 && source->alen > 0) {
        v->ownedLoopSamples = Resample(*source, pitch);
        // The chunk only points at the vector's memory, so the samples live in the Voice, whose
        // address stays the same when the unique_ptr moves into voices_.
        v->loopChunk = Mix_QuickLoad_RAW(v->ownedLoopSamples.data(), Uint32(v->ownedLoopSamples.size()));
        if (v->loopChunk) {
            source = v->loopChunk;
        }
    }
    const size_t frameBytes = size_t(outputChannels_) * bytesPerSample_;
    const size_t totalFrames = source->alen / frameBytes;
    // startSeconds counts in the unpitched clip, so it shrinks with the resampled data: 1 s at
    // 44100 Hz and pitch 2 is frame 22050. A loop wraps: frame 66150 of a 44100-frame clip becomes
    // 22050.
    size_t startFrame = size_t(std::max(0.0, double(params.startSeconds) * frequency_ / pitch));
    if (v->loop && totalFrames > 0) {
        startFrame %= totalFrames;
    }
    if (startFrame >= totalFrames) {
        // A one-shot started at or past its end: over at once, like the null backend.
        Mix_FreeChunk(v->loopChunk);
        // This handle has no entry in voices_, so IsPlaying reports false and Stop does nothing.
        return handle;
    }
    v->chunk = source;
    if (startFrame > 0) {
        // A view into source from the start frame on, with no samples copied. Looping it would
        // repeat only the tail, so it plays once and Update then starts the full clip.
        v->chunk = Mix_QuickLoad_RAW(source->abuf + startFrame * frameBytes,
                                     Uint32((totalFrames - startFrame) * frameBytes));
        v->loopAfterFirstPass = v->loop;
    }
    const int channel = FreeChannel(v->priority);
    if (channel < 0) {
        engine::Log::Warning("No free audio channel for a sound of priority {0}; it is not played",
                             v->priority);
        if (v->chunk != source) {
            Mix_FreeChunk(v->chunk);
        }
        Mix_FreeChunk(v->loopChunk);
        return 0;
    }
    v->channel = channel;
    v->fade.StartIn(params.fadeInSeconds);
    // A mixer channel keeps the volume of its previous sound, so the new level is set before
    // playback starts.
    ApplyVolume(*v);
    const int loops = (v->loop && !v->loopAfterFirstPass) ? -1 : 0;
    if (Mix_PlayChannel(channel, v->chunk, loops) < 0) {
        engine::Log::Warning("A sound could not start: {0}", Mix_GetError());
    }
    channelVoice_[size_t(channel)] = handle;
    voices_[handle] = std::move(v);
    return handle;
}

bool SdlAudioBackend::ChannelBusy(const Voice& v) const {
    return Mix_Playing(v.channel) != 0;
}

// Returns a channel without a voice, ending a finished, less important or equal one if necessary,
// or -1 when every voice outranks the new one. A voice between its first pass and its loop looks
// idle but keeps its channel.
int SdlAudioBackend::FreeChannel(int priority) {
    for (size_t c = 0; c < channelVoice_.size(); ++c) {
        const engine::AudioVoiceHandle owner = channelVoice_[c];
        if (owner == 0) {
            return int(c);
        }
        const Voice& v = *voices_.at(owner);
        if (!ChannelBusy(v) && !v.loopAfterFirstPass) {
            EndVoice(owner);  // finished since the last update
            return int(c);
        }
    }
    // Every channel sounds: take the least important voice (larger number = lower priority) that is
    // not more important than the new one; the oldest among equals.
    engine::AudioVoiceHandle victim = 0;
    // Starting one below the new priority admits equals: for a new 128 against 100, 128, 200, 200
    // the first 200 is taken. Handles rise and the map is sorted, so the strict comparison keeps
    // the oldest.
    int victimPriority = priority - 1;
    for (const auto& [handle, voice] : voices_) {
        if (voice->priority > victimPriority) {
            victim = handle;
            victimPriority = voice->priority;
        }
    }
    if (victim == 0) {
        return -1;
    }
    const int channel = voices_.at(victim)->channel;
    EndVoice(victim);
    return channel;
}

// Releases the channel and what the voice owns; unknown handles are ignored. The channel halts
// first because the mixer's audio callback may still be reading the samples.
void SdlAudioBackend::EndVoice(engine::AudioVoiceHandle handle) {
    auto it = voices_.find(handle);
    if (it == voices_.end()) {
        return;
    }
    Voice& v = *it->second;
    Mix_HaltChannel(v.channel);
    channelVoice_[size_t(v.channel)] = 0;
    const Mix_Chunk* clipChunk = clips_.count(v.clip) ? clips_.at(v.clip).chunk : nullptr;
    // chunk is the clip's own, the resampled loopChunk, or a separate view made for a start time.
    // Only the view is freed here: the first belongs to clips_ and the second is freed next.
    if (v.chunk && v.chunk != clipChunk && v.chunk != v.loopChunk) {
        Mix_FreeChunk(v.chunk);
    }
    Mix_FreeChunk(v.loopChunk);
    voices_.erase(it);
}

void SdlAudioBackend::ApplyVolume(const Voice& v) const {
    const float level = v.volume * v.fade.gain * listenerVolume_;
    // Volume 0.5 at half fade with listener 1 gives 0.25, or 32 of the mixer's 128 steps.
    Mix_Volume(v.channel, int(std::lround(std::clamp(level, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void SdlAudioBackend::Stop(engine::AudioVoiceHandle voice, float fadeOutSeconds) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) {
        return;
    }
    if (fadeOutSeconds <= 0) {
        EndVoice(voice);
        return;
    }
    it->second->fade.StartOut(fadeOutSeconds);
}

void SdlAudioBackend::SetVolume(engine::AudioVoiceHandle voice, float volume) {
    auto it = voices_.find(voice);
    if (it != voices_.end()) {
        it->second->volume = std::clamp(volume, 0.0f, 1.0f);
        ApplyVolume(*it->second);
    }
}

bool SdlAudioBackend::IsPlaying(engine::AudioVoiceHandle voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && (it->second->loopAfterFirstPass || ChannelBusy(*it->second));
}

float SdlAudioBackend::AudibleVolume(engine::AudioVoiceHandle voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end() || !IsPlaying(voice)) {
        return 0.0f;
    }
    return it->second->volume * it->second->fade.gain * listenerVolume_;
}

void SdlAudioBackend::SetListenerVolume(float volume) {
    listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
    for (const auto& [handle, voice] : voices_) {
        ApplyVolume(*voice);
    }
}

void SdlAudioBackend::Update(float realDeltaSeconds) {
    const float dt = std::max(0.0f, realDeltaSeconds);
    // Ended voices are removed after the loop, since EndVoice erases from the map being walked.
    std::vector<engine::AudioVoiceHandle> ended;
    for (auto& [handle, voice] : voices_) {
        Voice& v = *voice;
        if (!ChannelBusy(v)) {
            if (!v.loopAfterFirstPass) {
                ended.push_back(handle);
                continue;
            }
            // The pass from the start time is over; the whole clip loops from here (at most a
            // frame's gap, as the mixer cannot queue a second chunk on a channel).
            v.loopAfterFirstPass = false;
            Mix_Chunk* full = v.loopChunk ? v.loopChunk : clips_.at(v.clip).chunk;
            Mix_PlayChannel(v.channel, full, -1);
        }
        if (!v.fade.Advance(dt)) {
            ended.push_back(handle);
            continue;
        }
        ApplyVolume(v);
    }
    for (auto handle : ended) {
        EndVoice(handle);
    }
}

}  // namespace platform::sdl
