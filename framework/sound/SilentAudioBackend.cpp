/*
 * Keeps clip lengths and running voices in two maps and plays nothing. LoadClip works out a length
 * by walking the chunks of a WAV header, Play starts a countdown from it, and Update removes
 * voices whose time is up. Being in voices_ is what counts as playing.
 */
#include "framework/sound/SilentAudioBackend.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <string_view>

namespace framework {

namespace {
// Puts four bytes together with the lowest first, whatever the machine's byte order: 10 B1 02 00
// in hex gives 176400.
uint32_t ReadLe32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
}  // namespace

float WavLengthSeconds(const std::string& filePath) {
    std::ifstream file(filePath, std::ios::binary);
    std::array<unsigned char, 12> riff{};
    if (!file.read(reinterpret_cast<char*>(riff.data()), riff.size()) ||
        std::string_view(reinterpret_cast<char*>(riff.data()), 4) != "RIFF" ||
        std::string_view(reinterpret_cast<char*>(riff.data()) + 8, 4) != "WAVE")
        return 0.0f;
    uint32_t byteRate = 0;
    // Walk the chunks: "fmt " gives the byte rate, "data" the size of the samples.
    for (int guard = 0; guard < 64; ++guard) {
        std::array<unsigned char, 8> chunk{};
        if (!file.read(reinterpret_cast<char*>(chunk.data()), chunk.size()))
            return 0.0f;
        std::string_view id(reinterpret_cast<char*>(chunk.data()), 4);
        uint32_t size = ReadLe32(chunk.data() + 4);
        if (id == "fmt ") {
            std::array<unsigned char, 16> format{};
            // A format chunk shorter than the 16 bytes read here is taken as unreadable.
            if (size < format.size() || !file.read(reinterpret_cast<char*>(format.data()), format.size()))
                return 0.0f;
            byteRate = ReadLe32(format.data() + 8);
            // These bytes are already read, so the seek below must skip only the rest: 2 bytes for
            // a chunk of 18. Taking off an even number leaves the padding test right.
            size -= static_cast<uint32_t>(format.size());
        } else if (id == "data") {
            // With 352800 bytes of samples at 176400 bytes a second the length is 2 seconds. A
            // data chunk met before any format chunk gives 0.
            return byteRate > 0 ? static_cast<float>(double(size) / byteRate) : 0.0f;
        }
        // Chunks are padded to an even size.
        file.seekg(std::streamoff(size) + (size & 1u), std::ios::cur);
    }
    // Reached when 64 chunks went by without a data chunk; the limit bounds the walk.
    return 0.0f;
}

engine::AudioClipHandle SilentAudioBackend::LoadClip(const std::string& filePath, std::string& error) {
    std::ifstream file(filePath, std::ios::binary);
    if (!file) {
        error = "can not open '" + filePath + "'";
        return 0;
    }
    // Counting up before use makes the first handle 1, since 0 means failure. A file that opens
    // but has no readable length still loads, with length 0.
    clips_[++nextClip_] = WavLengthSeconds(filePath);
    return nextClip_;
}

void SilentAudioBackend::UnloadClip(engine::AudioClipHandle clip) {
    // A voice does not refer to its clip once started, so those already playing run on.
    clips_.erase(clip);
}

float SilentAudioBackend::ClipLengthSeconds(engine::AudioClipHandle clip) const {
    auto it = clips_.find(clip);
    return it == clips_.end() ? 0.0f : it->second;
}

engine::AudioVoiceHandle SilentAudioBackend::Play(engine::AudioClipHandle clip,
                                                  const engine::AudioPlayParams& params) {
    auto it = clips_.find(clip);
    if (it == clips_.end())
        return 0;
    float pitch = params.pitch > 0 ? params.pitch : 1.0f;
    voices_[++nextVoice_] = Voice{(it->second - params.startSeconds) / pitch, params.loop};
    return nextVoice_;
}

void SilentAudioBackend::Stop(engine::AudioVoiceHandle voice, float) {
    voices_.erase(voice);
}

void SilentAudioBackend::SetVolume(engine::AudioVoiceHandle, float) {}

bool SilentAudioBackend::IsPlaying(engine::AudioVoiceHandle voice) const {
    return voices_.count(voice) > 0;
}

void SilentAudioBackend::Update(float realDeltaSeconds) {
    // Ended voices are gathered first because erasing inside the loop would invalidate its
    // iterator.
    ended_.clear();
    for (auto& [handle, voice] : voices_) {
        if (voice.loop)
            continue;
        voice.remaining -= realDeltaSeconds;
        if (voice.remaining <= 0)
            ended_.push_back(handle);
    }
    for (engine::AudioVoiceHandle handle : ended_)
        voices_.erase(handle);
}

}  // namespace framework
