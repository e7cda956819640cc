/*
 * Follows a sound from its JSON description to a WAV file. Recipes are parsed into layers, music
 * is expanded into the same layer form by a sequencer, and Render turns either into samples. Small
 * inline recipes pin down timing, looping, repeatability and error messages. The last test then
 * runs the committed recipes through the whole chain and compares the written file's length, as
 * the engine reads it, with the rendered one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/audio/ClipLength.h"
#include "testing/engine/TempFolder.h"
#include "tools/sound_synth/Music.h"
#include "tools/sound_synth/Recipe.h"
#include "tools/sound_synth/Synth.h"

using namespace tools::synth;
using nlohmann::json;

namespace {

// Scans the samples of all channels together by absolute value, so a negative swing counts as much
// as a positive one; empty audio gives 0.
float Peak(const Audio& a) {
    float peak = 0;
    for (float s : a.samples) {
        peak = std::max(peak, std::fabs(s));
    }
    return peak;
}

// A rejected recipe marks the test as failed but still returns what was filled in, while text that
// is not valid JSON throws from json::parse.
SoundRecipe Parse(const char* text) {
    SoundRecipe r;
    std::string error;
    EXPECT_TRUE(ParseSoundRecipe(json::parse(text), r, error)) << error;
    return r;
}

}  // namespace

TEST(SoundSynth, NoteNames) {
    struct Case {
        const char* note;
        float hz;
    } cases[] = {{"A4", 440.0f},    {"C4", 261.626f}, {"A#4", 466.164f},
                 {"Bb4", 466.164f}, {"C-1", 8.176f},  {"G9", 12543.9f}};
    for (const Case& c : cases) {
        float hz = 0;
        ASSERT_TRUE(NoteFrequency(c.note, hz)) << c.note;
        // The tolerance is relative, one part in ten thousand: 0.044 Hz at A4 but about 1.25 Hz at
        // G9, since a fixed one would be too loose for low notes or too tight for high ones.
        EXPECT_NEAR(hz, c.hz, c.hz * 1e-4f) << c.note;
    }
    // Besides malformed names, these cover lower case, trailing characters and octaves just
    // outside the range: C-2 lies below C-1 and A10 above G9.
    for (const char* bad : {"", "H4", "A", "A10", "Ax4", "a4", "A4x", "C-2"}) {
        float hz = 0;
        EXPECT_FALSE(NoteFrequency(bad, hz)) << bad;
    }
}

TEST(SoundSynth, BadRecipesNameTheField) {
    struct Case {
        const char* json;
        const char* mentions;
    } cases[] = {
        {R"({"layers": [{"wave": "bogus"}]})", "layers[0].wave"},
        {R"({"layers": [{}, {"envelope": {"attack": -1}}]})", "layers[1].envelope.attack"},
        {R"({"layers": [{"freq": "high"}]})", "layers[0].freq"},
        {R"({"layers": [{"partials": [[0, 1]]}]})", "layers[0].partials"},
        {R"({"layers": [{"sweep": "log"}]})", "layers[0].sweep"},
        {R"({"loop": true, "layers": [{}]})", "length"},
        {R"({"channels": 3})", "channels"},
        {R"({"echo": {"feedback": 2}})", "echo.feedback"},
        {R"({"layers": {}})", "layers"},
        {R"([1, 2])", "object"},
    };
    for (const Case& c : cases) {
        SoundRecipe r;
        // Declared inside the loop so that each case is judged by its own message, which must
        // contain the full path of the bad field, with layers counted from 0.
        std::string error;
        EXPECT_FALSE(ParseSoundRecipe(json::parse(c.json), r, error)) << c.json;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.json << " → " << error;
    }
}

TEST(SoundSynth, RendersDeterministicallyToThePeakAndEndsInSilence) {
    const char* text = R"({"peak": 0.6, "echo": {"delay": 0.05, "feedback": 0.3, "mix": 0.3}, "layers": [
        {"wave": "noise", "duration": 0.05, "lowpass": 2000, "lowpassEnd": 500},
        {"wave": "square", "start": 0.05, "duration": 0.1, "freq": 440, "freqEnd": 880, "vibratoRate": 6,
         "vibratoDepth": 0.5, "tremoloRate": 8, "tremoloDepth": 0.5, "highpass": 100},
        {"wave": "noiseHold", "start": 0.1, "duration": 0.05, "freq": 900}]})";
    const Audio a = Render(Parse(text));
    const Audio b = Render(Parse(text));
    ASSERT_FALSE(a.samples.empty());
    // Exact equality holds if rendering depends on the recipe alone, noise included, and not on a
    // clock or on state left by an earlier render.
    EXPECT_EQ(a.samples, b.samples);
    EXPECT_NEAR(Peak(a), 0.6f, 1e-5f);
    // Starting and ending at zero avoids a click when the sound begins or stops.
    EXPECT_FLOAT_EQ(a.samples.front(), 0.0f);
    EXPECT_FLOAT_EQ(a.samples.back(), 0.0f);
    // Cut where it falls silent: well before the echo's 1.5 s allowance.
    EXPECT_LT(double(a.frames()) / a.sampleRate, 1.0);
    // The last layers end their duration at 0.15 s, so a length above 0.2 s shows that the tail
    // after them was kept.
    EXPECT_GT(double(a.frames()) / a.sampleRate, 0.2);

    SoundRecipe other = Parse(text);
    other.layers[0].seed = 99;
    EXPECT_NE(Render(other).samples, a.samples);  // the noise follows the seed
}

TEST(SoundSynth, SequencerPlacesNotesOnTheGridAndRepeatsPatterns) {
    // At 120 bpm a beat lasts 0.5 s. A lead step is one beat, so E4+G4 in the fourth step starts
    // at 1.5 s. A drum step is 0.25 s, so its four-step pattern lasts 1 s and repeats four times
    // in the two bars.
    const json music = json::parse(R"({"bpm": 120, "beatsPerBar": 4, "bars": 2,
        "instruments": {"lead": {"wave": "sine", "envelope": {"release": 0.1}},
                        "drum": {"wave": "sine", "freq": 100, "freqEnd": 50}},
        "tracks": [{"instrument": "lead", "stepsPerBeat": 1, "gate": 0.5, "pattern": ["C4 - . E4+G4"]},
                   {"instrument": "drum", "stepsPerBeat": 2, "pattern": "x . . ."}]})");
    SoundRecipe r;
    std::string error;
    ASSERT_TRUE(ExpandMusic(music, r, error)) << error;
    EXPECT_TRUE(r.loop);
    EXPECT_FLOAT_EQ(r.length, 4.0f);  // 2 bars of 4 beats at 120 bpm
    EXPECT_EQ(r.channels, 2);
    // Lead: C4 held for two beats, a chord on beat 4, both bars. Drum: a hit every two beats.
    ASSERT_EQ(r.layers.size(), 2u * 3 + 4);
    const Layer& c4 = r.layers[0];
    EXPECT_FLOAT_EQ(c4.start, 0.0f);
    // The gate of 0.5 sounds half of a 0.5 s step, 0.25 s, and the "-" adds one full step, giving
    // 0.75 s.
    EXPECT_FLOAT_EQ(c4.duration, 0.25f + 0.5f);  // gate of the last step plus the held one
    EXPECT_NEAR(c4.freq, 261.63f, 0.01f);
    EXPECT_FLOAT_EQ(r.layers[1].start, 1.5f);
    EXPECT_FLOAT_EQ(r.layers[2].start, 1.5f);
    EXPECT_FLOAT_EQ(r.layers[3].start, 2.0f);  // the pattern again in bar 2
    // Layers follow track order: 0 to 5 are the lead's two bars of three notes, so the drum hits
    // begin at 6. An "x" plays the instrument's own freq and sweep instead of a named note.
    const Layer& hit = r.layers[6];
    EXPECT_FLOAT_EQ(hit.freq, 100.0f);
    EXPECT_FLOAT_EQ(hit.freqEnd, 50.0f);
    EXPECT_FLOAT_EQ(r.layers[7].start, 1.0f);

    const Audio audio = Render(r);
    // A loop must be exactly its stated length, since release tails that lengthened it would put
    // each repeat off the beat.
    EXPECT_EQ(audio.frames(), size_t(4 * audio.sampleRate));
}

// The note's duration ends at 0.95 s and its 0.3 s release runs to about 1.25 s, so the last
// quarter second has to be mixed into the opening of the loop. Nothing else sounds there, so a
// peak above 0.01 must come from that tail.
TEST(SoundSynth, ALoopFoldsItsTailOntoItsStart) {
    // One note that rings past the end of a one-second loop: what rings on is heard at the start.
    SoundRecipe r = Parse(R"({"loop": true, "length": 1.0, "layers": [
        {"start": 0.9, "duration": 0.05, "freq": 440, "envelope": {"release": 0.3}}]})");
    const Audio a = Render(r);
    ASSERT_EQ(a.frames(), size_t(a.sampleRate));
    float startPeak = 0;
    for (size_t i = 0; i < size_t(a.sampleRate / 10); ++i) {
        startPeak = std::max(startPeak, std::fabs(a.samples[i]));
    }
    EXPECT_GT(startPeak, 0.01f);
}

TEST(SoundSynth, MusicErrors) {
    struct Case {
        const char* json;
        const char* mentions;
    } cases[] = {
        {R"({"tracks": [{"instrument": "nobody", "pattern": "x"}]})", "nobody"},
        {R"({"instruments": {"a": {}}, "tracks": [{"instrument": "a", "pattern": "C4 Q7"}]})", "Q7"},
        {R"({"instruments": {"a": {}}, "tracks": [{"instrument": "a", "pattern": ""}]})", "pattern"},
        {R"({"bpm": 1000, "tracks": []})", "bpm"},
        {R"({"instruments": {"a": {"wave": 3}}, "tracks": []})", "instruments.a.wave"},
    };
    for (const Case& c : cases) {
        SoundRecipe r;
        std::string error;
        EXPECT_FALSE(ExpandMusic(json::parse(c.json), r, error)) << c.json;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.json << " → " << error;
    }
}

TEST(SoundSynth, EveryCommittedRecipeMakesAShortCleanSound) {
    const std::filesystem::path root = std::filesystem::path(FRIMBLE_SOURCE_DIR) / "Assets-src";
    const engine::fixture::TempFolder scratch("frimble-synth-recipes-");
    int count = 0;
    for (const char* folder : {"sounds", "ui_sounds", "music"}) {
        for (const auto& entry : std::filesystem::directory_iterator(root / folder)) {
            if (entry.path().extension() != ".json") {
                continue;
            }
            ++count;
            SoundRecipe r;
            std::string error;
            ASSERT_TRUE(LoadRecipe(entry.path().string(), r, error)) << error;
            EXPECT_FALSE(r.description.empty()) << entry.path();
            const Audio a = Render(r);
            const double seconds = double(a.frames()) / a.sampleRate;
            if (std::string(folder) == "music") {
                EXPECT_TRUE(r.loop) << entry.path();
                EXPECT_GE(seconds, 20) << entry.path();
                EXPECT_LE(seconds, 40) << entry.path();
            } else {
                EXPECT_LE(seconds, 2.5) << entry.path() << ": effects stay short";
            }
            // The band keeps the committed sounds at comparable loudness and leaves headroom below
            // full scale.
            EXPECT_LE(Peak(a), 0.86f) << entry.path();
            EXPECT_GE(Peak(a), 0.5f) << entry.path();
            // What the game reads back from the file must agree with what was rendered.
            const std::string out = (scratch / entry.path().filename()).replace_extension(".wav").string();
            ASSERT_TRUE(WriteWav(out, a, error)) << error;
            double read = 0;
            ASSERT_TRUE(engine::ReadClipLength(out, read, error)) << error;
            // The tolerance is far below one frame, about 0.00002 s at 48000 Hz, so a single lost
            // or added frame would fail.
            EXPECT_NEAR(read, seconds, 1e-6) << entry.path();
        }
    }
    // Guards against recipes going missing or being skipped. Adding or removing one in any of the
    // three folders means changing this total of 22.
    EXPECT_EQ(count, 19 + 1 + 2);
}
