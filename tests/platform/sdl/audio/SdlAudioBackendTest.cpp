/*
 * Runs the SDL audio backend on SDL's dummy driver, with short sine files written on the spot and
 * one generated music file. The fixture sets the driver variable before it creates the backend,
 * and drops the backend before the folder and the variable go. Tests of playback to the end let
 * real time pass, because the device consumes samples by the clock; the fade test moves time only
 * through Update, which makes its volumes exact. A handle of 0 means that a load or a play was
 * refused.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/ClipLength.h"
#include "platform/sdl/audio/SdlAudioBackend.h"
#include "testing/engine/TempFolder.h"

using engine::AudioPlayParams;
using platform::sdl::CreateSdlAudioBackend;
using platform::sdl::SdlAudioBackend;

namespace {

// A mono 16-bit sine WAV of the given length.
std::string WriteSine(const std::filesystem::path& path, float seconds) {
    const uint32_t rate = 22050;
    // The product is truncated to whole frames: 0.15 s × 22050 gives 3307 frames, or about 0.14998
    // s, which is why length checks need a tolerance.
    const uint32_t frames = uint32_t(seconds * rate);
    std::vector<int16_t> samples(frames);
    for (uint32_t i = 0; i < frames; ++i) {
        samples[i] = int16_t(6000 * std::sin(2 * M_PI * 440 * i / rate));
    }
    std::ofstream out(path, std::ios::binary);
    // Fields are written one by one in the host's byte order, which has to be little-endian to
    // match the WAV format.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for
    // the data header make 36, plus 2 bytes a sample.
    u32(36 + frames * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    // Format 1 is uncompressed PCM, followed by one channel, the sample rate, bytes per second,
    // bytes per frame and bits per sample.
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(frames * 2);
    out.write(reinterpret_cast<const char*>(samples.data()), std::streamsize(frames * 2));
    // The stream closes as the function returns, so the file is complete before a caller loads it.
    return path.string();
}

// Restores SDL_AUDIODRIVER after a test changes it.
class ScopedDriver {
public:
    explicit ScopedDriver(const char* driver) {
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) {
            // The value is copied because setenv may invalidate the pointer from getenv. hadOld_
            // keeps a variable that was set but empty apart from one that was not set.
            old_ = old;
            hadOld_ = true;
        }
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~ScopedDriver() {
        if (hadOld_) {
            setenv("SDL_AUDIODRIVER", old_.c_str(), 1);
        } else {
            unsetenv("SDL_AUDIODRIVER");
        }
    }

private:
    std::string old_;
    bool hadOld_ = false;
};

class SdlAudioTest : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        audio_ = CreateSdlAudioBackend(error);
        // SDL always has its dummy driver, so a backend that cannot start is a fault.
        ASSERT_TRUE(audio_) << "no audio through the dummy driver: " << error;
    }
    // The backend goes first, while the clip folder and the driver setting still exist; the
    // members are destroyed only after this.
    void TearDown() override { audio_.reset(); }
    // Real time passes while the dummy device consumes samples; Update follows it.
    bool WaitUntilSilent(engine::AudioVoiceHandle voice, double limitSeconds) {
        // Returns false once the limit passes, so a stuck voice fails the test instead of hanging
        // it. A voice that is already silent returns true without waiting.
        const Uint64 start = SDL_GetTicks64();
        while (audio_->IsPlaying(voice)) {
            if (double(SDL_GetTicks64() - start) / 1000.0 > limitSeconds) {
                return false;
            }
            SDL_Delay(10);
            audio_->Update(0.01f);
        }
        return true;
    }

    // Declared first so that the variable is set before SetUp creates the backend and restored
    // last.
    ScopedDriver driver_{"dummy"};
    engine::fixture::TempFolder dir_{"frimble-sdl-audio-"};
    std::unique_ptr<SdlAudioBackend> audio_;
};

}  // namespace

TEST(SdlAudioFactory, ReportsAMissingDeviceInsteadOfFailingLater) {
    ScopedDriver driver("no-such-driver");
    std::string error;
    auto audio = CreateSdlAudioBackend(error);
    EXPECT_EQ(audio, nullptr);
    EXPECT_NE(error.find("audio"), std::string::npos) << error;
}

TEST_F(SdlAudioTest, PlaysOneShotsToTheirEndAndLoopsUntilStopped) {
    EXPECT_EQ(audio_->driverName(), "dummy");
    std::string error;
    const auto clip = audio_->LoadClip(WriteSine(dir_ / "short.wav", 0.15f), error);
    ASSERT_NE(clip, 0) << error;
    EXPECT_NEAR(audio_->ClipLengthSeconds(clip), 0.15f, 0.001f);

    const auto once = audio_->Play(clip, AudioPlayParams{});
    ASSERT_NE(once, 0);
    EXPECT_TRUE(audio_->IsPlaying(once));
    EXPECT_TRUE(WaitUntilSilent(once, 3.0));

    AudioPlayParams loop;
    loop.loop = true;
    // At pitch 1.5 the first pass lasts about 0.05 / 1.5 = 0.03 s and later ones 0.15 / 1.5 = 0.1
    // s, so the 0.5 s wait below spans more than four passes.
    loop.startSeconds = 0.1f;  // the first pass starts inside the clip, later passes from 0
    loop.pitch = 1.5f;
    const auto looping = audio_->Play(clip, loop);
    EXPECT_FALSE(WaitUntilSilent(looping, 0.5));  // still going after several passes
    // A fade of 0 has to silence the voice at once, with no Update in between.
    audio_->Stop(looping, 0);
    EXPECT_FALSE(audio_->IsPlaying(looping));

    // Past the end of a one-shot: a handle that never plays.
    AudioPlayParams late;
    late.startSeconds = 1.0f;
    EXPECT_FALSE(audio_->IsPlaying(audio_->Play(clip, late)));
    // A clip handle that was never loaded is refused with 0.
    EXPECT_EQ(audio_->Play(12345, AudioPlayParams{}), 0);
}

TEST_F(SdlAudioTest, FadesVolumesAndTheListener) {
    std::string error;
    const auto clip = audio_->LoadClip(WriteSine(dir_ / "long.wav", 2.0f), error);
    ASSERT_NE(clip, 0) << error;
    AudioPlayParams p;
    // Looping keeps the clip's own end from stopping the voice, so only the fade-out can.
    p.loop = true;
    p.volume = 0.8f;
    p.fadeInSeconds = 1.0f;
    const auto voice = audio_->Play(clip, p);
    EXPECT_FLOAT_EQ(audio_->AudibleVolume(voice), 0.0f);
    audio_->Update(0.5f);
    // Half of the 1 s fade-in has passed: 0.8 × 0.5 = 0.4. The listener's 0.5 then halves that to
    // 0.2.
    EXPECT_NEAR(audio_->AudibleVolume(voice), 0.4f, 1e-4f);
    audio_->SetListenerVolume(0.5f);
    EXPECT_NEAR(audio_->AudibleVolume(voice), 0.2f, 1e-4f);
    audio_->SetListenerVolume(1.0f);
    audio_->SetVolume(voice, 0.2f);
    // A new volume does not restart the fade, which is still half-way: 0.2 × 0.5 = 0.1.
    EXPECT_NEAR(audio_->AudibleVolume(voice), 0.1f, 1e-4f);
    audio_->Stop(voice, 0.5f);
    audio_->Update(0.25f);
    EXPECT_TRUE(audio_->IsPlaying(voice));
    // The fade-out starts from the audible 0.1 and not from the full volume, so half of its 0.5 s
    // leaves 0.05. The next step brings the total to 0.55 s, past the end.
    EXPECT_NEAR(audio_->AudibleVolume(voice), 0.05f, 1e-4f);
    audio_->Update(0.3f);
    EXPECT_FALSE(audio_->IsPlaying(voice));
}

TEST_F(SdlAudioTest, ManyVoicesShareTheChannelsByPriority) {
    std::string error;
    const auto clip = audio_->LoadClip(WriteSine(dir_ / "long.wav", 2.0f), error);
    ASSERT_NE(clip, 0) << error;
    AudioPlayParams unimportant;
    unimportant.loop = true;
    unimportant.priority = 200;
    std::vector<engine::AudioVoiceHandle> voices;
    // Takes every channel, so the next Play has to push a voice out. A lower priority number is
    // more important.
    for (int i = 0; i < audio_->channelCount(); ++i) {
        voices.push_back(audio_->Play(clip, unimportant));
        ASSERT_NE(voices.back(), 0);
    }
    AudioPlayParams important = unimportant;
    important.priority = 0;
    const auto music = audio_->Play(clip, important);
    ASSERT_NE(music, 0);
    EXPECT_TRUE(audio_->IsPlaying(music));
    EXPECT_FALSE(audio_->IsPlaying(voices.front()));  // the oldest of the least important gave way
    // With every channel taken by voices more important than it, a new voice is refused.
    for (size_t i = 1; i < voices.size(); ++i) {
        // Starts at 1 because the first voice has already lost its channel. Each stop frees one
        // channel for an important voice, so after the loop all of them hold priority 0.
        audio_->Stop(voices[i], 0);
        EXPECT_NE(audio_->Play(clip, important), 0);
    }
    EXPECT_EQ(audio_->Play(clip, unimportant), 0);
    audio_->UnloadClip(clip);
    // Unloading a clip also ends the voices that play it, even looping ones.
    EXPECT_FALSE(audio_->IsPlaying(music));
}

TEST_F(SdlAudioTest, LoadsTheGeneratedMusicAndRefusesBadFiles) {
    std::string error;
    EXPECT_EQ(audio_->LoadClip((dir_ / "missing.wav").string(), error), 0);
    EXPECT_NE(error.find("missing.wav"), std::string::npos);
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // load.
    std::ofstream(dir_ / "junk.wav") << "not a sound";
    // Cleared so that the message checked below can only come from the second failure.
    error.clear();
    EXPECT_EQ(audio_->LoadClip((dir_ / "junk.wav").string(), error), 0);
    EXPECT_FALSE(error.empty());

    const auto music = std::filesystem::path(FRIMBLE_BINARY_DIR) /
                       "generated/Assets/GameMain/Resources_Release/Music/bgm_main.mp3";
    ASSERT_TRUE(std::filesystem::exists(music)) << "the generated music is missing: " << music;
    const auto clip = audio_->LoadClip(music.string(), error);
    ASSERT_NE(clip, 0) << error;
    EXPECT_GT(audio_->ClipLengthSeconds(clip), 20.0f);
    // The null backend reads the length from the MP3's frames without decoding; both must agree, or
    // headless runs would end the music at another time than the window does.
    double headerSeconds = 0;
    ASSERT_TRUE(engine::ReadClipLength(music.string(), headerSeconds, error)) << error;
    EXPECT_NEAR(audio_->ClipLengthSeconds(clip), headerSeconds, 0.005);
}
