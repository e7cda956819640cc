/*
 * Turns a JSON song into a flat list of timed layers in a SoundRecipe. ExpandMusic first hands the
 * settings that are not about notes to ParseSoundRecipe, then reads the instruments with
 * ParseLayer, and last walks each track's steps, copying the instrument's layer once for each
 * note. The order matters, since notes are appended to the recipe that the first stage resets and
 * fills. The first error stops the work and leaves the recipe partly built.
 */
#include "tools/sound_synth/Music.h"

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

namespace tools::synth {

namespace {

using nlohmann::json;

// The pattern of a track as step tokens; a list of strings (one a bar, for reading) is joined.
bool PatternTokens(const json& pattern, std::vector<std::string>& tokens) {
    std::string text;
    if (pattern.is_string()) {
        text = pattern.get<std::string>();
    } else if (pattern.is_array()) {
        for (const json& part : pattern) {
            if (!part.is_string()) {
                return false;
            }
            // The added space keeps the last token of one bar from running into the first of the
            // next.
            text += part.get<std::string>() + " ";
        }
    } else {
        return false;
    }
    std::istringstream in(text);
    for (std::string t; in >> t;) {
        tokens.push_back(t);
    }
    // An empty pattern must fail here, because ExpandMusic takes the step number modulo the token
    // count.
    return !tokens.empty();
}

bool Int(const json& j, const char* key, int lo, int hi, int& out, const std::string& where,
         std::string& error) {
    auto it = j.find(key);
    // A missing key counts as success and leaves out alone, so the caller's initial value is the
    // default.
    if (it == j.end()) {
        return true;
    }
    if (!it->is_number_integer() || it->get<int>() < lo || it->get<int>() > hi) {
        error = where + "." + key + " must be a whole number within " + std::to_string(lo) + " and " +
                std::to_string(hi);
        return false;
    }
    out = it->get<int>();
    return true;
}

bool Float(const json& j, const char* key, float lo, float hi, float& out, const std::string& where,
           std::string& error) {
    auto it = j.find(key);
    if (it == j.end()) {
        return true;
    }
    if (!it->is_number() || !(it->get<double>() >= lo && it->get<double>() <= hi)) {
        error = where + "." + key + " must be a number within " + std::to_string(lo) + " and " +
                std::to_string(hi);
        return false;
    }
    out = it->get<float>();
    return true;
}

}  // namespace

bool NoteFrequency(const std::string& note, float& hz) {
    // Semitones above the C of the same octave. The octave number changes at C, which is why A and
    // B have the highest values.
    static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (note.size() < 2 || note[0] < 'A' || note[0] > 'G') {
        return false;
    }
    int semitone = kSemitone[note[0] - 'A'];
    size_t i = 1;
    if (note[i] == '#') {
        ++semitone;
        ++i;
    } else if (note[i] == 'b') {
        // This may go below zero, which still works out: Cb4 becomes 12 * 5 - 1 = 59, the same as
        // B3.
        --semitone;
        ++i;
    }
    const std::string octaveText = note.substr(i);
    if (octaveText.empty() || octaveText.size() > 2) {
        return false;
    }
    int octave = 0;
    try {
        size_t used = 0;
        octave = std::stoi(octaveText, &used);
        // The used count rejects trailing characters, as in "4x", where stoi would stop at the 4
        // and succeed. Text with no number makes stoi throw, which the catch turns into false.
        if (used != octaveText.size() || octave < -1 || octave > 9) {
            return false;
        }
    } catch (...) {
        return false;
    }
    // A4 gives 12 * 5 + 9 = 69 and so exactly 440 Hz; C4 gives 60, nine semitones lower, about
    // 261.6 Hz.
    const int midi = 12 * (octave + 1) + semitone;
    hz = 440.0f * std::pow(2.0f, float(midi - 69) / 12.0f);
    return true;
}

// Needs j to be an object that has a "tracks" key, which LoadRecipe checks before the call.
bool ExpandMusic(const json& j, SoundRecipe& r, std::string& error) {
    SoundRecipe base;
    base.channels = 2;
    base.loop = true;
    base.peak = 0.85f;
    // What remains after the erasures is read as a plain recipe, so a song can also set keys such
    // as "echo" or "peak". Its own "layers", if given, come before the notes.
    json head = j;
    head.erase("tracks");
    head.erase("instruments");
    for (const char* key : {"bpm", "beatsPerBar", "bars"}) {
        head.erase(key);
    }
    float bpm = 120;
    int beatsPerBar = 4;
    int bars = 8;
    if (!Float(j, "bpm", 30, 300, bpm, "music", error) ||
        !Int(j, "beatsPerBar", 1, 16, beatsPerBar, "music", error) ||
        !Int(j, "bars", 1, 512, bars, "music", error)) {
        return false;
    }
    const float beatSeconds = 60.0f / bpm;
    // The length follows from the tempo and replaces one given in the JSON: 8 bars of 4 beats at
    // 120 bpm last 0.5 * 32 = 16 seconds. ParseSoundRecipe limits it to 600 seconds, so at that
    // tempo a song can have 300 bars at most.
    head["length"] = beatSeconds * float(beatsPerBar * bars);
    if (!head.contains("loop")) {
        head["loop"] = true;
    }
    // ParseSoundRecipe keeps the values it finds for absent keys, so the music defaults must be in
    // place before it runs.
    r = base;
    if (!ParseSoundRecipe(head, r, error)) {
        return false;
    }

    std::map<std::string, Layer> instruments;
    if (auto it = j.find("instruments"); it != j.end() && it->is_object()) {
        for (const auto& [name, body] : it->items()) {
            Layer layer;
            if (!ParseLayer(body, "instruments." + name, layer, error)) {
                return false;
            }
            instruments[name] = layer;
        }
    }
    const json& tracks = j["tracks"];
    if (!tracks.is_array()) {
        error = "music.tracks must be a list";
        return false;
    }
    for (size_t t = 0; t < tracks.size(); ++t) {
        const json& track = tracks[t];
        const std::string where = "tracks[" + std::to_string(t) + "]";
        if (!track.is_object() || !track.contains("instrument") || !track["instrument"].is_string()) {
            error = where + " needs an instrument name";
            return false;
        }
        auto instrument = instruments.find(track["instrument"].get<std::string>());
        if (instrument == instruments.end()) {
            error = where + ".instrument \"" + track["instrument"].get<std::string>() + "\" is not defined";
            return false;
        }
        int stepsPerBeat = 4;
        float gate = 0.9f;
        float gain = 1.0f;
        int fromBar = 0;
        int toBar = bars;
        if (!Int(track, "stepsPerBeat", 1, 16, stepsPerBeat, where, error) ||
            !Float(track, "gate", 0.05f, 4, gate, where, error) ||
            !Float(track, "gain", 0, 4, gain, where, error) ||
            !Int(track, "fromBar", 0, bars, fromBar, where, error) ||
            !Int(track, "toBar", 0, bars, toBar, where, error)) {
            return false;
        }
        std::vector<std::string> tokens;
        if (!track.contains("pattern") || !PatternTokens(track["pattern"], tokens)) {
            error = where + ".pattern must be a text or a list of texts of step tokens";
            return false;
        }
        const float stepSeconds = beatSeconds / float(stepsPerBeat);
        // Steps are counted from the start of the song, and toBar is exclusive. With 4 beats a bar
        // and 4 steps a beat, bars 2 to 4 cover steps 32 to 63; a toBar not above fromBar gives no
        // notes.
        const int firstStep = fromBar * beatsPerBar * stepsPerBeat;
        const int endStep = toBar * beatsPerBar * stepsPerBeat;
        // Open notes of the current token, extended by "-".
        std::vector<size_t> sounding;
        for (int step = firstStep; step < endStep; ++step) {
            // The pattern repeats to fill the track's bars.
            const std::string& token = tokens[size_t(step - firstStep) % tokens.size()];
            if (token == "-") {
                // Holds add up, as the list stays in place: at 0.125 seconds a step and gate 0.9,
                // a note lasts 0.1125 seconds, and 0.3625 after two holds. After a rest, or at the
                // track's start, the list is empty and "-" acts as silence.
                for (size_t index : sounding) {
                    r.layers[index].duration += stepSeconds;
                }
                continue;
            }
            sounding.clear();
            if (token == ".") {
                continue;
            }
            std::vector<float> pitches;
            if (token == "x") {
                pitches.push_back(instrument->second.freq);
            } else {
                std::istringstream parts(token);
                for (std::string note; std::getline(parts, note, '+');) {
                    float hz = 0;
                    if (!NoteFrequency(note, hz)) {
                        error = where + ": \"" + token + "\" is not a note, a chord, x, - or .";
                        return false;
                    }
                    pitches.push_back(hz);
                }
            }
            for (float hz : pitches) {
                Layer note = instrument->second;
                const Layer& shape = instrument->second;
                note.start = float(step) * stepSeconds;
                note.duration = stepSeconds * gate;
                // Scales the end pitch along with the note to keep the sweep's interval: an
                // instrument going from 200 to 100 Hz, played at 440, ends at 220.
                if (shape.freqEnd > 0 && shape.freq > 0) {
                    note.freqEnd = hz * shape.freqEnd / shape.freq;
                }
                note.freq = hz;
                note.gain = shape.gain * gain;
                // Replaces the instrument's seed with one that is the same on every run. The layer
                // count is part of it because notes of a chord share track and step.
                note.seed = uint32_t(t * 100003u + uint32_t(step) * 31u + uint32_t(r.layers.size()));
                // Indices are kept rather than pointers, since push_back may move the layers.
                sounding.push_back(r.layers.size());
                r.layers.push_back(note);
            }
        }
    }
    return true;
}

}  // namespace tools::synth
