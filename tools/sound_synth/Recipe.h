// A sound recipe: layers of oscillators or noise, each with an envelope, a pitch sweep, filters
// and modulation, mixed and optionally echoed. Effects are written as recipes directly; music is
// turned into one by the sequencer (Music.h). Read from JSON with a clear error for every bad field.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace tools::synth {

enum class Wave { Sine, Triangle, Square, Saw, Noise, NoiseHold };

struct Envelope {
    float attack = 0.005f;  // seconds, raised-cosine rise
    float decay = 0.1f;     // to the sustain level
    float sustain = 0.7f;   // level held until note off
    float release = 0.05f;  // after note off
};

struct Layer {
    float start = 0;        // seconds
    float duration = 0.1f;  // note on to note off
    Wave wave = Wave::Sine;
    float freq = 440;
    float freqEnd = 0;    // 0: no sweep
    float sweepTime = 0;  // 0: the whole duration
    bool exponentialSweep = true;
    float duty = 0.5f;  // square waves
    // Additive copies of the wave: frequency ratio and amplitude (bells, detuned unisons).
    std::vector<std::pair<float, float>> partials{{1.0f, 1.0f}};
    float vibratoRate = 0, vibratoDepth = 0;  // Hz, semitones
    float tremoloRate = 0, tremoloDepth = 0;  // Hz, 0..1
    Envelope envelope;
    float lowpass = 0;     // Hz, 0: off
    float lowpassEnd = 0;  // sweeps over the duration when set
    float resonance = 0.707f;
    float highpass = 0;
    float gain = 1;
    float pan = 0;  // -1 left .. 1 right (stereo output)
    uint32_t seed = 1;

    float End() const { return start + duration + envelope.release; }
};

struct Echo {
    float delay = 0;  // seconds; 0: off
    float feedback = 0.3f;
    float mix = 0.25f;
};

struct SoundRecipe {
    std::string description;
    int sampleRate = 44100;
    int channels = 1;
    float peak = 0.8f;  // the mix is scaled so that its loudest sample reaches this
    float length = 0;   // seconds; 0: up to the end of the last layer plus `tail`
    float tail = 0;
    // A loop: `length` is the loop, and whatever rings past it is folded onto the start.
    bool loop = false;
    Echo echo;
    std::vector<Layer> layers;
};

// Fills `layer` from a JSON object over the defaults already in it; `where` names it in errors.
bool ParseLayer(const nlohmann::json& j, const std::string& where, Layer& layer, std::string& error);
bool ParseSoundRecipe(const nlohmann::json& j, SoundRecipe& recipe, std::string& error);
// Reads a file: an effect recipe, or a music recipe (it has "tracks") through the sequencer.
bool LoadRecipe(const std::string& path, SoundRecipe& recipe, std::string& error);

}  // namespace tools::synth
