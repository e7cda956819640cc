// Renders a sound recipe to floating-point samples, deterministically (noise comes from per-layer
// seeds), then writes 16-bit PCM WAV files.
#pragma once

#include <string>
#include <vector>

#include "tools/sound_synth/Recipe.h"

namespace tools::synth {

struct Audio {
    int sampleRate = 44100;
    int channels = 1;
    std::vector<float> samples;  // interleaved, -1..1
    size_t frames() const { return channels ? samples.size() / size_t(channels) : 0; }
};

Audio Render(const SoundRecipe& recipe);

bool WriteWav(const std::string& path, const Audio& audio, std::string& error);

}  // namespace tools::synth
