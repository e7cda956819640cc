/*
 * Checks that the silent audio backend keeps time like a real one, although no sound is played. A
 * test adds a clip of a given length, plays it for a voice handle and then moves time on by
 * calling Update, which is what drives playback and fades here. Between updates it reads whether
 * the voice still plays, where it is and how loud it would be. Each test builds its own backend,
 * so no voices or clips carry over.
 */
#include <gtest/gtest.h>

#include "platform/null/NullAudioBackend.h"

using engine::AudioPlayParams;
using platform::null::NullAudioBackend;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Frames until the voice stops, up to a limit.
int FramesUntilSilent(NullAudioBackend& audio, engine::AudioVoiceHandle voice, int limit = 10000) {
    // The limit ends the count for a voice that loops. A voice that is already over gives 0.
    int frames = 0;
    while (audio.IsPlaying(voice) && frames < limit) {
        audio.Update(kFrame);
        ++frames;
    }
    return frames;
}

// The defaults give a one-shot from the start at normal speed. Volume is left alone, so a test
// that needs another sets it afterwards.
AudioPlayParams Params(bool loop = false, float fadeIn = 0, float start = 0, float pitch = 1) {
    AudioPlayParams p;
    p.loop = loop;
    p.fadeInSeconds = fadeIn;
    p.startSeconds = start;
    p.pitch = pitch;
    return p;
}

}  // namespace

TEST(NullAudioBackend, AOneShotPlaysForItsLengthAndNoLonger) {
    NullAudioBackend audio;
    const auto clip = audio.AddClip("pop", 0.5f);
    EXPECT_FLOAT_EQ(audio.ClipLengthSeconds(clip), 0.5f);
    // Frames are (length - start) / pitch * 60: starting at 0.25 leaves 0.25 s, or 15 frames, and
    // pitch 0.5 stretches 0.5 s to 1 s, or 60.
    struct Case {
        AudioPlayParams params;
        int frames;
    } cases[] = {
        {Params(), 30},                   // 0.5 s at 60 frames a second
        {Params(false, 0, 0.25f), 15},    // started half-way
        {Params(false, 0, 0, 2.0f), 15},  // twice the speed
        {Params(false, 0, 0, 0.5f), 60},  // half the speed
        {Params(false, 0.2f), 30},        // a fade-in does not change the length
    };
    for (const Case& c : cases) {
        const auto voice = audio.Play(clip, c.params);
        ASSERT_NE(voice, 0);
        EXPECT_TRUE(audio.IsPlaying(voice));
        EXPECT_EQ(FramesUntilSilent(audio, voice), c.frames);
    }
    // Past the end: over at once, but the handle is real.
    const auto late = audio.Play(clip, Params(false, 0, 0.6f));
    EXPECT_NE(late, 0);
    EXPECT_FALSE(audio.IsPlaying(late));
    // An unknown clip gives handle 0, which stands for no voice.
    EXPECT_EQ(audio.Play(9999, Params()), 0);
}

TEST(NullAudioBackend, LoopsUntilStoppedById) {
    NullAudioBackend audio;
    const auto clip = audio.AddClip("music", 1.0f);
    const auto a = audio.Play(clip, Params(true));
    const auto b = audio.Play(clip, Params(true, 0, 2.25f));
    EXPECT_NEAR(audio.PlaybackTime(b), 0.25f, 1e-5f);  // a start past the end wraps for a loop
    // Ten seconds, or ten passes of the one-second clip. The playback time must wrap on each pass
    // and stay below the length.
    for (int i = 0; i < 600; ++i) {
        audio.Update(kFrame);
    }
    EXPECT_TRUE(audio.IsPlaying(a));
    EXPECT_TRUE(audio.IsPlaying(b));
    EXPECT_LT(audio.PlaybackTime(a), 1.0f);
    audio.Stop(a, 0);
    EXPECT_FALSE(audio.IsPlaying(a));
    EXPECT_TRUE(audio.IsPlaying(b));  // only the voice asked for
    audio.Stop(a, 0);                 // stopping twice is harmless
    EXPECT_EQ(audio.PlayingCount(), 1);
}

TEST(NullAudioBackend, FadesFollowTheTimeGivenToUpdate) {
    NullAudioBackend audio;
    const auto clip = audio.AddClip("music", 10.0f);
    AudioPlayParams p = Params(true, 1.0f);
    p.volume = 0.5f;
    const auto voice = audio.Play(clip, p);
    EXPECT_FLOAT_EQ(audio.AudibleVolume(voice), 0.0f);
    audio.Update(0.5f);
    // Half of the one-second fade-in times the volume of 0.5 gives 0.25.
    EXPECT_NEAR(audio.AudibleVolume(voice), 0.25f, 1e-5f);
    audio.Update(0.75f);
    EXPECT_NEAR(audio.AudibleVolume(voice), 0.5f, 1e-5f);  // full, and no further

    audio.SetListenerVolume(0);  // an advert mutes everything
    EXPECT_FLOAT_EQ(audio.AudibleVolume(voice), 0.0f);
    EXPECT_TRUE(audio.IsPlaying(voice));
    audio.SetListenerVolume(1);

    audio.Stop(voice, 1.0f);
    EXPECT_TRUE(audio.IsPlaying(voice));
    // The voice counts as playing until the whole fade-out has passed: at half a second it is at
    // 0.25, at one second it is gone.
    audio.Update(0.5f);
    EXPECT_NEAR(audio.AudibleVolume(voice), 0.25f, 1e-5f);
    EXPECT_TRUE(audio.IsPlaying(voice));
    audio.Update(0.5f);
    EXPECT_FALSE(audio.IsPlaying(voice));

    // A fade-out half-way through a fade-in starts from where the gain is.
    const auto second = audio.Play(clip, Params(true, 2.0f));
    audio.Update(1.0f);
    audio.Stop(second, 1.0f);
    audio.Update(0.5f);
    // The fade-in had reached 0.5 after one of its two seconds, and half of the fade-out leaves
    // 0.25. A fade from full gain would give 0.5 here.
    EXPECT_NEAR(audio.AudibleVolume(second), 0.25f, 1e-5f);
}

TEST(NullAudioBackend, VolumeAndUnloading) {
    NullAudioBackend audio;
    const auto clip = audio.AddClip("x", 3.0f);
    const auto voice = audio.Play(clip, Params(true));
    audio.SetVolume(voice, 0.3f);
    EXPECT_FLOAT_EQ(audio.AudibleVolume(voice), 0.3f);
    // Volumes are held between 0 and 1, so 7 becomes 1 and the listener's -1 below becomes 0.
    audio.SetVolume(voice, 7.0f);
    EXPECT_FLOAT_EQ(audio.AudibleVolume(voice), 1.0f);
    audio.SetListenerVolume(-1);
    EXPECT_FLOAT_EQ(audio.ListenerVolume(), 0.0f);
    // Unloading ends the voices that play the clip, even a looping one, and its length then reads
    // 0.
    audio.UnloadClip(clip);
    EXPECT_FALSE(audio.IsPlaying(voice));
    EXPECT_FLOAT_EQ(audio.ClipLengthSeconds(clip), 0.0f);
}

TEST(NullAudioBackend, RunsAreReproducible) {
    auto run = [] {
        NullAudioBackend audio;
        const auto clip = audio.AddClip("x", 0.37f);
        std::vector<int> endFrames;
        std::vector<engine::AudioVoiceHandle> voices;
        for (int frame = 0; frame < 200; ++frame) {
            if (frame % 7 == 0) {
                // Starts fall on frames 0, 7, 14 and so on, where frame % 3 runs 0, 1, 2, so the
                // pitches cycle through 1, 1.25 and 1.5 and the voices overlap and end at
                // different times.
                voices.push_back(audio.Play(clip, Params(false, 0.05f, 0, 1.0f + float(frame % 3) * 0.25f)));
            }
            audio.Update(kFrame);
            for (auto v : voices) {
                if (!audio.IsPlaying(v)) {
                    // Packs the frame and the handle into one number: voice 3 ending on frame 12
                    // gives 12003. Runs that number their voices differently would therefore also
                    // differ.
                    endFrames.push_back(frame * 1000 + v);
                }
            }
            // Ended voices are removed only after they are recorded, and must be, or they would be
            // recorded again on every later frame.
            std::erase_if(voices, [&](auto v) { return !audio.IsPlaying(v); });
        }
        return endFrames;
    };
    EXPECT_EQ(run(), run());
}
