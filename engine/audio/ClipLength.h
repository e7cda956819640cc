// Reads how long a sound file plays without decoding it: the WAV header's data size, or the frames
// of an MP3 (their count from a Xing/Info header when there is one, else by walking the frames).
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace engine {

bool ReadWavLength(std::span<const uint8_t> bytes, double& seconds, std::string& error);
bool ReadMp3Length(std::span<const uint8_t> bytes, double& seconds, std::string& error);
// By content (RIFF/WAVE, else MPEG audio); `error` names the file.
bool ReadClipLength(const std::string& path, double& seconds, std::string& error);

}  // namespace engine
