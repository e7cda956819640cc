/*
 * Tests the audio backend that makes no sound but keeps time as if it did. The fixture writes a
 * real one-second WAV file to a temporary directory and loads it as the clip the tests play. Time
 * passes only through Update, so the tests run without waiting, and IsPlaying tells when a voice
 * has ended.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "framework/sound/SilentAudio.h"

namespace {

using framework::SilentAudio;

// One second of 8 kHz, 8-bit mono PCM.
std::string WriteOneSecondWav(const std::filesystem::path& path) {
    // RIFF stores its sizes and rates with the lowest byte first: 8000 is 0x1F40 and becomes 40 1F
    // 00 00.
    auto le32 = [](uint32_t v) {
        return std::string{char(v & 0xff), char(v >> 8 & 0xff), char(v >> 16 & 0xff), char(v >> 24)};
    };
    // The 36 counts the header bytes after this size field: 4 for "WAVE", 24 for the fmt chunk and
    // 8 for the data chunk's own header.
    std::string wav = "RIFF" + le32(36 + 8000) + "WAVE" + "fmt " + le32(16);
    // The explicit length of 4 is needed because the literals contain zero bytes, at which a plain
    // string conversion would stop.
    wav += std::string("\x01\x00\x01\x00", 4) + le32(8000) + le32(8000) + std::string("\x01\x00\x08\x00", 4);
    // In unsigned 8-bit PCM, 0x80 is the middle of the range, which means silence.
    wav += "data" + le32(8000) + std::string(8000, '\x80');
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is handed out.
    std::ofstream(path, std::ios::binary) << wav;
    return path.string();
}

class SilentAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir);
        std::string error;
        clip = audio.LoadClip(WriteOneSecondWav(dir / "tick.wav"), error);
        ASSERT_NE(clip, 0) << error;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Real seconds a voice keeps playing, stepped in tenths; -1 when it outlives `limit`.
    double SecondsPlaying(engine::AudioVoiceHandle voice, double limit = 5.0) {
        double seconds = 0;
        // Time is added after each update, so the result can exceed the true length by up to one
        // step of 0.1.
        for (; audio.IsPlaying(voice); seconds += 0.1) {
            if (seconds > limit)
                return -1;
            audio.Update(0.1f);
        }
        return seconds;
    }

    // The process id keeps test processes that run side by side out of each other's directory.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("silent_audio_" + std::to_string(::getpid()));
    SilentAudio audio;
    engine::AudioClipHandle clip = 0;
};

TEST_F(SilentAudioTest, AVoicePlaysForWhatIsLeftOfItsClipAtItsPitch) {
    EXPECT_NEAR(audio.ClipLengthSeconds(clip), 1.0f, 1e-4f);
    struct Case {
        float startSeconds;
        float pitch;
        double seconds;
    };
    // The expected time is (1 - start) / pitch, so a start of 0.2 at pitch 0.5 gives 0.8 / 0.5 =
    // 1.6. A pitch of 0 plays like 1, and a start at the very end still yields a valid voice,
    // which is over at once.
    const Case cases[] = {{0, 1, 1.0}, {0.5f, 1, 0.5},    {0, 2, 0.5},
                          {0, 0, 1.0}, {0.2f, 0.5f, 1.6}, {1.0f, 1, 0}};
    for (const Case& c : cases) {
        engine::AudioPlayParams params;
        params.startSeconds = c.startSeconds;
        params.pitch = c.pitch;
        engine::AudioVoiceHandle voice = audio.Play(clip, params);
        ASSERT_NE(voice, 0);
        EXPECT_NEAR(SecondsPlaying(voice), c.seconds, 0.1 + 1e-9) << c.startSeconds << " " << c.pitch;
    }
}

TEST_F(SilentAudioTest, LoopsUntilStoppedAndUnloadingEndsTheClipsVoices) {
    engine::AudioPlayParams loop;
    loop.loop = true;
    engine::AudioVoiceHandle looping = audio.Play(clip, loop);
    // The helper returns exactly -1 past its limit of five seconds, five times the clip's length.
    EXPECT_EQ(SecondsPlaying(looping), -1);
    audio.Stop(looping, 0.5f);  // nothing to fade: over at once
    EXPECT_FALSE(audio.IsPlaying(looping));

    engine::AudioVoiceHandle again = audio.Play(clip, loop);
    audio.UnloadClip(clip);
    EXPECT_FALSE(audio.IsPlaying(again));
    EXPECT_EQ(audio.Play(clip, loop), 0);  // gone

    std::string error;
    EXPECT_EQ(audio.LoadClip((dir / "missing.wav").string(), error), 0);
    EXPECT_NE(error.find("missing.wav"), std::string::npos) << error;
}

// Voices that overlap keep to their own handles: stopping or ending one leaves the others playing.
TEST_F(SilentAudioTest, OverlappingVoicesStopAndEndEachOnItsOwn) {
    engine::AudioPlayParams once;
    engine::AudioPlayParams late;
    late.startSeconds = 0.5f;
    engine::AudioPlayParams loop;
    loop.loop = true;
    const engine::AudioVoiceHandle first = audio.Play(clip, once);
    const engine::AudioVoiceHandle shortOne = audio.Play(clip, late);
    const engine::AudioVoiceHandle middle = audio.Play(clip, once);
    const engine::AudioVoiceHandle looping = audio.Play(clip, loop);
    audio.Stop(middle, 0);
    audio.Stop(middle, 0);  // stopping twice changes nothing
    EXPECT_TRUE(audio.IsPlaying(first));
    EXPECT_FALSE(audio.IsPlaying(middle));

    // At 0.75 s the full voice has 0.25 s left, while the one that started halfway ended at 0.5 s.
    audio.Update(0.75f);
    EXPECT_TRUE(audio.IsPlaying(first));
    EXPECT_FALSE(audio.IsPlaying(shortOne));
    EXPECT_TRUE(audio.IsPlaying(looping));
    const engine::AudioVoiceHandle last = audio.Play(clip, once);
    // Now 1.25 s have passed: the first voice is over, and the last, started at 0.75 s, is halfway
    // through.
    audio.Update(0.5f);
    EXPECT_FALSE(audio.IsPlaying(first));
    EXPECT_TRUE(audio.IsPlaying(last));
    EXPECT_TRUE(audio.IsPlaying(looping));
    EXPECT_FALSE(audio.IsPlaying(last + 1));  // never given out
}

}  // namespace
