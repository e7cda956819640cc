/*
 * Builds small WAV and MP3 images byte by byte and checks the play length that the readers get
 * from them, without decoding any sound. The helpers append to one growing vector, so the order of
 * calls is the file layout. Good and broken images go straight to the readers first. Some are then
 * written to a temporary folder and loaded through the null audio backend, and the last test reads
 * files that the build generated. Expected lengths are sample frames divided by the sample rate.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/ClipLength.h"
#include "engine/platform/Backend.h"
#include "platform/null/NullAudioBackend.h"
#include "testing/engine/TempFolder.h"

using namespace engine;

namespace {

// RIFF numbers are stored low byte first, so 44100 (0xAC44) becomes 44 AC 00 00.
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        b.push_back(uint8_t(v >> (8 * i)));
    }
}
void Put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
// Writes exactly four characters and no terminator, so the tag needs at least four; that is why
// "fmt " carries a trailing space.
void PutTag(std::vector<uint8_t>& b, const char* tag) {
    for (int i = 0; i < 4; ++i) {
        b.push_back(uint8_t(tag[i]));
    }
}

// A PCM WAV of `frames` frames, with an extra chunk before the data as real files often have.
std::vector<uint8_t> Wav(uint32_t rate, uint16_t channels, uint32_t frames, bool listChunk = true) {
    std::vector<uint8_t> b;
    // Two bytes per 16-bit sample: 22050 mono frames take 44100 bytes.
    const uint32_t dataSize = frames * channels * 2;
    PutTag(b, "RIFF");
    Put32(b, 0);  // patched below
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    Put32(b, 16);
    // Format code 1 is plain PCM. The fields that follow have a fixed order: channels, sample
    // rate, bytes per second, bytes per frame, bits per sample.
    Put16(b, 1);
    Put16(b, channels);
    Put32(b, rate);
    Put32(b, rate * channels * 2);
    Put16(b, uint16_t(channels * 2));
    Put16(b, 16);
    if (listChunk) {
        PutTag(b, "LIST");
        // The stored size leaves out the pad byte, so a reader that skips 5 instead of 6 lands one
        // byte before the data tag.
        Put32(b, 5);  // odd: padded to 6
        b.insert(b.end(), {'a', 'b', 'c', 'd', 'e', 0});
    }
    PutTag(b, "data");
    Put32(b, dataSize);
    b.resize(b.size() + dataSize);
    // The RIFF size leaves out its own tag and size field, 8 bytes in all, and is known only once
    // every chunk has been appended.
    const uint32_t riff = uint32_t(b.size() - 8);
    for (int i = 0; i < 4; ++i) {
        b[4 + i] = uint8_t(riff >> (8 * i));
    }
    return b;
}

// MPEG-1 layer III, 128 kbit/s, 44.1 kHz, stereo: 417-byte frames of 1152 samples.
std::vector<uint8_t> Mp3Frames(int count, bool id3 = false) {
    std::vector<uint8_t> b;
    if (id3) {
        // ID3 sizes carry 7 bits per byte, so the last four bytes 0, 0, 1, 0 mean 1 * 128.
        b.insert(b.end(), {'I', 'D', '3', 4, 0, 0, 0, 0, 1, 0});  // 128-byte tag body
        b.resize(b.size() + 128, 0);
    }
    for (int i = 0; i < count; ++i) {
        const size_t at = b.size();
        b.resize(at + 417, 0);
        // Sync bits and the fields named above, with no padding: 144 * 128000 / 44100 rounds down
        // to 417. The rest of the frame stays zero, as only headers matter for the length.
        b[at] = 0xFF;
        b[at + 1] = 0xFB;
        b[at + 2] = 0x90;
        b[at + 3] = 0x00;
    }
    return b;
}

}  // namespace

TEST(ClipLength, ReadsWavHeaders) {
    struct Case {
        std::vector<uint8_t> bytes;
        double seconds;
    } cases[] = {
        {Wav(44100, 1, 22050), 0.5},
        {Wav(22050, 2, 22050), 1.0},
        {Wav(48000, 1, 12000, false), 0.25},
    };
    for (const Case& c : cases) {
        double seconds = 0;
        std::string error;
        ASSERT_TRUE(ReadWavLength(c.bytes, seconds, error)) << error;
        EXPECT_NEAR(seconds, c.seconds, 1e-9);
    }
    // A data chunk that claims more than the file holds counts what is there.
    std::vector<uint8_t> cut = Wav(44100, 1, 44100);
    // One second of mono sound is 88200 bytes; dropping 44100 leaves 22050 frames, half a second,
    // while the chunk header still claims the full size.
    cut.resize(cut.size() - 44100);
    double seconds = 0;
    std::string error;
    ASSERT_TRUE(ReadWavLength(cut, seconds, error));
    EXPECT_NEAR(seconds, 0.5, 1e-9);
}

TEST(ClipLength, RefusesBrokenWavs) {
    std::vector<uint8_t> noFormat = Wav(44100, 1, 100);
    // The format tag sits at offset 12, after the RIFF tag, the size and the WAVE tag. Renamed, it
    // is an unknown chunk and no format is found.
    std::copy_n("junk", 4, noFormat.begin() + 12);
    std::vector<uint8_t> zeroRate = Wav(44100, 1, 100);
    // The format fields begin at offset 20, so 28 to 31 hold the bytes per second; the sample rate
    // at 24 keeps its value.
    std::fill_n(zeroRate.begin() + 28, 4, 0);
    std::vector<uint8_t> truncatedFormat = Wav(44100, 1, 10);
    // Ends the file 10 bytes into the 16 bytes of format fields.
    truncatedFormat.resize(30);
    const std::vector<uint8_t> cases[] = {{}, {'R', 'I', 'F', 'F'}, truncatedFormat, noFormat, zeroRate};
    for (const auto& bytes : cases) {
        double seconds = -1;
        std::string error;
        EXPECT_FALSE(ReadWavLength(bytes, seconds, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(ClipLength, CountsMp3Frames) {
    double seconds = 0;
    std::string error;
    ASSERT_TRUE(ReadMp3Length(Mp3Frames(100), seconds, error)) << error;
    EXPECT_NEAR(seconds, 100 * 1152 / 44100.0, 1e-9);
    ASSERT_TRUE(ReadMp3Length(Mp3Frames(10, true), seconds, error)) << error;
    EXPECT_NEAR(seconds, 10 * 1152 / 44100.0, 1e-9);

    // A Xing header in the first frame gives the count without walking (here: 1000 frames).
    std::vector<uint8_t> xing = Mp3Frames(3);
    // In an MPEG-1 stereo frame the Xing tag follows the 4-byte header and 32 bytes of side
    // information.
    const size_t tag = 4 + 32;
    std::copy_n("Xing", 4, xing.begin() + tag);
    // Flags and count are stored high byte first, so the lowest flag bit is in the last of the
    // four flag bytes and 0x03E8 fills the end of the count.
    xing[tag + 7] = 1;  // flags: frame count present
    xing[tag + 10] = 0x03;
    xing[tag + 11] = 0xE8;
    // Walking the file would find 3 frames, so a length of 1000 frames can only come from the
    // header.
    ASSERT_TRUE(ReadMp3Length(xing, seconds, error)) << error;
    EXPECT_NEAR(seconds, 1000 * 1152 / 44100.0, 1e-9);

    // No byte is 0xFF, so no frame sync can be found anywhere.
    std::vector<uint8_t> garbage(5000, 0x55);
    EXPECT_FALSE(ReadMp3Length(garbage, seconds, error));
    EXPECT_FALSE(ReadMp3Length({}, seconds, error));
}

TEST(ClipLength, NullBackendLoadsFilesAndReportsBadOnes) {
    engine::fixture::TempFolder dir("frimble-clip-length-");
    // The string is built from a range, which keeps the zero bytes that a C string would stop at.
    auto write = [&](const char* name, const std::vector<uint8_t>& bytes) {
        return dir.Write(name, std::string(bytes.begin(), bytes.end())).string();
    };
    platform::null::NullAudioBackend audio;
    std::string error;
    const auto wav = audio.LoadClip(write("a.wav", Wav(44100, 1, 11025)), error);
    ASSERT_NE(wav, 0) << error;
    EXPECT_NEAR(audio.ClipLengthSeconds(wav), 0.25f, 1e-6f);
    const auto mp3 = audio.LoadClip(write("b.mp3", Mp3Frames(50)), error);
    ASSERT_NE(mp3, 0) << error;
    EXPECT_NEAR(audio.ClipLengthSeconds(mp3), 50 * 1152 / 44100.0f, 1e-4f);

    // Cleared before each failing load, so the file name found in the text comes from that load.
    error.clear();
    EXPECT_EQ(audio.LoadClip((dir / "missing.wav").string(), error), 0);
    EXPECT_NE(error.find("missing.wav"), std::string::npos);
    error.clear();
    EXPECT_EQ(audio.LoadClip(write("c.wav", std::vector<uint8_t>(100, 7)), error), 0);
    EXPECT_NE(error.find("c.wav"), std::string::npos);
}

TEST(ClipLength, MatchesTheGeneratedAssets) {
    // The build's sounds and music, when they have been generated: header lengths must agree with
    // what the synthesiser wrote (one effect, one track).
    const std::filesystem::path root =
        std::filesystem::path(FRIMBLE_BINARY_DIR) / "generated/Assets/GameMain";
    const auto music = root / "Resources_Release/Music/bgm_main.mp3";
    const auto sound = root / "Resources_Release/Sounds/sell.wav";
    // A missing file fails the test here instead of skipping it.
    ASSERT_TRUE(std::filesystem::exists(music)) << "the generated music is missing: " << music;
    ASSERT_TRUE(std::filesystem::exists(sound)) << "the generated sound is missing: " << sound;
    double seconds = 0;
    std::string error;
    ASSERT_TRUE(ReadClipLength(music.string(), seconds, error)) << error;
    EXPECT_GT(seconds, 20);
    EXPECT_LT(seconds, 40);
    ASSERT_TRUE(ReadClipLength(sound.string(), seconds, error)) << error;
    EXPECT_GT(seconds, 0.05);
    EXPECT_LT(seconds, 3);
}
