/*
 * Reads a sound recipe from JSON and checks its values. LoadRecipe parses the file and sends it
 * either to ExpandMusic, when it has tracks, or straight to ParseSoundRecipe; ExpandMusic in turn
 * calls back into ParseSoundRecipe and ParseLayer for its settings and instruments. The parsers
 * write over a struct the caller has already filled, so absent keys keep the caller's values.
 * Errors name the place in the JSON, and LoadRecipe puts the path in front.
 */
#include "tools/sound_synth/Recipe.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "tools/sound_synth/Music.h"

namespace tools::synth {

namespace {

using nlohmann::json;

// Reads an optional number field within [lo, hi].
bool Number(const json& j, const char* key, const std::string& where, float lo, float hi, float& out,
            std::string& error) {
    // A missing key is no error: out keeps its value, which serves as the default.
    auto it = j.find(key);
    if (it == j.end()) {
        return true;
    }
    if (!it->is_number()) {
        error = where + "." + key + " must be a number";
        return false;
    }
    const double v = it->get<double>();
    // Tested as double, before the narrowing to float, and phrased as "not within" so that a NaN
    // would fail too.
    if (!(v >= lo && v <= hi)) {
        error = where + "." + key + " must be within " + std::to_string(lo) + " and " + std::to_string(hi);
        return false;
    }
    out = float(v);
    return true;
}

// Names must match exactly, including case; on a miss the wave is left unchanged and the caller
// writes the error.
bool ParseWave(const std::string& name, Wave& wave) {
    static const std::pair<const char*, Wave> kWaves[] = {
        {"sine", Wave::Sine}, {"triangle", Wave::Triangle}, {"square", Wave::Square},
        {"saw", Wave::Saw},   {"noise", Wave::Noise},       {"noiseHold", Wave::NoiseHold},
    };
    for (const auto& [n, w] : kWaves) {
        if (name == n) {
            wave = w;
            return true;
        }
    }
    return false;
}

}  // namespace

// Fills l from j, on top of what l already holds, and serves both recipe layers and music
// instruments. The where text is the start of error messages, such as "layers[0].freq must be a
// number". After a failure l may be partly changed.
bool ParseLayer(const json& j, const std::string& where, Layer& l, std::string& error) {
    if (!j.is_object()) {
        error = where + " must be an object";
        return false;
    }
    constexpr float kMaxSeconds = 600;
    constexpr float kMaxHz = 20000;
    // The chain stops at the first field that fails, so error describes that one and is not
    // overwritten by a later field.
    if (!Number(j, "start", where, 0, kMaxSeconds, l.start, error) ||
        !Number(j, "duration", where, 0, kMaxSeconds, l.duration, error) ||
        !Number(j, "freq", where, 0, kMaxHz, l.freq, error) ||
        !Number(j, "freqEnd", where, 0, kMaxHz, l.freqEnd, error) ||
        !Number(j, "sweepTime", where, 0, kMaxSeconds, l.sweepTime, error) ||
        !Number(j, "duty", where, 0.01f, 0.99f, l.duty, error) ||
        !Number(j, "vibratoRate", where, 0, 100, l.vibratoRate, error) ||
        !Number(j, "vibratoDepth", where, 0, 24, l.vibratoDepth, error) ||
        !Number(j, "tremoloRate", where, 0, 100, l.tremoloRate, error) ||
        !Number(j, "tremoloDepth", where, 0, 1, l.tremoloDepth, error) ||
        !Number(j, "lowpass", where, 0, kMaxHz, l.lowpass, error) ||
        !Number(j, "lowpassEnd", where, 0, kMaxHz, l.lowpassEnd, error) ||
        !Number(j, "resonance", where, 0.1f, 20, l.resonance, error) ||
        !Number(j, "highpass", where, 0, kMaxHz, l.highpass, error) ||
        !Number(j, "gain", where, 0, 4, l.gain, error) || !Number(j, "pan", where, -1, 1, l.pan, error)) {
        return false;
    }
    if (auto it = j.find("wave"); it != j.end()) {
        if (!it->is_string() || !ParseWave(it->get<std::string>(), l.wave)) {
            error = where + ".wave must be one of sine, triangle, square, saw, noise, noiseHold";
            return false;
        }
    }
    if (auto it = j.find("sweep"); it != j.end()) {
        // Comparing the JSON value itself needs no type check: a number or a list equals neither
        // text and ends in the error branch.
        if (*it == "exp") {
            l.exponentialSweep = true;
        } else if (*it == "linear") {
            l.exponentialSweep = false;
        } else {
            error = where + ".sweep must be \"exp\" or \"linear\"";
            return false;
        }
    }
    if (auto it = j.find("seed"); it != j.end()) {
        // The JSON parser stores whole numbers without a minus sign as unsigned, so this refuses
        // both -1 and 1.5.
        if (!it->is_number_unsigned()) {
            error = where + ".seed must be a whole number";
            return false;
        }
        l.seed = it->get<uint32_t>();
    }
    if (auto it = j.find("partials"); it != j.end()) {
        if (!it->is_array() || it->empty()) {
            error = where + ".partials must be a list of [ratio, amplitude] pairs";
            return false;
        }
        // A given list replaces the partials the layer starts with instead of adding to them.
        l.partials.clear();
        for (const json& p : *it) {
            // The size test must come before p[0] and p[1], because indexing a const JSON array
            // past its end is undefined. Only the ratio has a range; the amplitude may be any
            // number, also a negative one.
            if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number() ||
                p[0].get<double>() <= 0 || p[0].get<double>() > 64) {
                error = where + ".partials must be a list of [ratio, amplitude] pairs (ratio in (0, 64])";
                return false;
            }
            l.partials.emplace_back(p[0].get<float>(), p[1].get<float>());
        }
    }
    if (auto it = j.find("envelope"); it != j.end()) {
        const std::string w = where + ".envelope";
        if (!it->is_object()) {
            error = w + " must be an object";
            return false;
        }
        if (!Number(*it, "attack", w, 0, kMaxSeconds, l.envelope.attack, error) ||
            !Number(*it, "decay", w, 0, kMaxSeconds, l.envelope.decay, error) ||
            !Number(*it, "sustain", w, 0, 1, l.envelope.sustain, error) ||
            !Number(*it, "release", w, 0, kMaxSeconds, l.envelope.release, error)) {
            return false;
        }
    }
    return true;
}

// Adds to r rather than resetting it: existing values are the defaults, and parsed layers go after
// those already there. ExpandMusic relies on this to supply its own channels, loop and peak.
bool ParseSoundRecipe(const json& j, SoundRecipe& r, std::string& error) {
    if (!j.is_object()) {
        error = "a recipe must be a JSON object";
        return false;
    }
    // A description of another type is ignored rather than reported.
    if (auto it = j.find("description"); it != j.end() && it->is_string()) {
        r.description = it->get<std::string>();
    }
    // Number writes floats, so the two integer fields take a detour through float. Rates up to
    // 96000 are exact in a float; a fraction is cut off below, so 1.5 channels become 1.
    float rate = float(r.sampleRate);
    float channels = float(r.channels);
    if (!Number(j, "sampleRate", "recipe", 8000, 96000, rate, error) ||
        !Number(j, "channels", "recipe", 1, 2, channels, error) ||
        !Number(j, "peak", "recipe", 0.01f, 1, r.peak, error) ||
        !Number(j, "length", "recipe", 0, 600, r.length, error) ||
        !Number(j, "tail", "recipe", 0, 30, r.tail, error)) {
        return false;
    }
    r.sampleRate = int(rate);
    r.channels = int(channels);
    if (auto it = j.find("loop"); it != j.end()) {
        if (!it->is_boolean()) {
            error = "recipe.loop must be true or false";
            return false;
        }
        r.loop = it->get<bool>();
    }
    // Checked only once both length and loop have been read, as either may come from the JSON or
    // from the caller's defaults.
    if (r.loop && r.length <= 0) {
        error = "a looping recipe needs a length";
        return false;
    }
    if (auto it = j.find("echo"); it != j.end()) {
        if (!it->is_object() || !Number(*it, "delay", "recipe.echo", 0, 5, r.echo.delay, error) ||
            !Number(*it, "feedback", "recipe.echo", 0, 0.95f, r.echo.feedback, error) ||
            !Number(*it, "mix", "recipe.echo", 0, 1, r.echo.mix, error)) {
            // Number has already written a message if one of its fields failed. An empty error
            // means that echo was not an object and no field was read, which relies on error being
            // empty on entry.
            if (error.empty()) {
                error = "recipe.echo must be an object";
            }
            return false;
        }
    }
    // Having no layers is accepted here, because ExpandMusic parses its settings this way before
    // it adds notes; LoadRecipe makes the final check.
    if (auto it = j.find("layers"); it != j.end()) {
        if (!it->is_array()) {
            error = "recipe.layers must be a list";
            return false;
        }
        for (size_t i = 0; i < it->size(); ++i) {
            Layer layer;
            // Set before ParseLayer so that a "seed" in the JSON wins. Otherwise the seed follows
            // the position, and the third layer gets 3.
            layer.seed = uint32_t(i + 1);
            if (!ParseLayer((*it)[i], "layers[" + std::to_string(i) + "]", layer, error)) {
                return false;
            }
            r.layers.push_back(std::move(layer));
        }
    }
    return true;
}

bool LoadRecipe(const std::string& path, SoundRecipe& recipe, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    // The false turns exceptions off, so bad JSON comes back as a discarded value, tested next.
    json j = json::parse(in, nullptr, false);
    if (j.is_discarded()) {
        error = path + ": not valid JSON";
        return false;
    }
    // The condition is the whole "object with tracks" test. A value that is not an object goes to
    // ParseSoundRecipe, which reports it.
    const bool ok = j.is_object() && j.contains("tracks") ? ExpandMusic(j, recipe, error)
                                                          : ParseSoundRecipe(j, recipe, error);
    if (!ok) {
        error = path + ": " + error;
        return false;
    }
    // Catches a plain recipe without layers as well as a song whose tracks hold nothing but rests.
    if (recipe.layers.empty()) {
        error = path + ": the recipe makes no sound (no layers)";
        return false;
    }
    return true;
}

}  // namespace tools::synth
