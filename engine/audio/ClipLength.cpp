/*
 * Works out a clip's playing time from header fields, without decoding any audio. ReadClipLength
 * loads the whole file, picks a reader by the first four bytes and puts the path in front of the
 * reader's error. The WAV reader walks the chunks up to the sample data and divides its size by
 * the byte rate. The MP3 reader trusts a frame count stored in the first frame, or else hops from
 * header to header adding up samples. On failure the seconds argument is left untouched.
 */
#include "engine/audio/ClipLength.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace engine {

namespace {

// Built byte by byte, so neither alignment nor the host's byte order matters. These helpers check
// no bounds; callers make sure the bytes exist.
uint32_t Le32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
uint16_t Le16(const uint8_t* p) {
    return uint16_t(p[0] | (p[1] << 8));
}
uint32_t Be32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

struct Mp3Frame {
    size_t length = 0;     // bytes, header included
    uint32_t samples = 0;  // per channel
    uint32_t sampleRate = 0;
    bool mpeg1 = false;
    bool mono = false;
};

// Decodes the 4-byte header at `p`; false when it is not a valid MPEG audio frame header.
bool ParseFrameHeader(const uint8_t* p, Mp3Frame& f) {
    if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) {
        return false;
    }
    const int version = (p[1] >> 3) & 3;  // 0: 2.5, 2: 2, 3: 1
    const int layer = (p[1] >> 1) & 3;    // 1: III, 2: II, 3: I
    const int bitrateIndex = p[2] >> 4;
    const int rateIndex = (p[2] >> 2) & 3;
    const int padding = (p[2] >> 1) & 1;
    // Besides the reserved values this keeps the table lookups in range: bitrate index 15 and rate
    // index 3 lie past the ends of their rows. Bitrate index 0 names no rate, so no frame length
    // could be computed from it.
    if (version == 1 || layer == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) {
        return false;
    }
    static const int kBitrates[2][3][15] = {
        // MPEG 1: layer I, II, III
        {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
         {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
         {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
        // MPEG 2 and 2.5
        {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}};
    static const uint32_t kRates[3] = {44100, 48000, 32000};
    f.mpeg1 = version == 3;
    const int layerIndex = 3 - layer;  // 0: I, 1: II, 2: III
    const uint32_t bitrate = uint32_t(kBitrates[f.mpeg1 ? 0 : 1][layerIndex][bitrateIndex]) * 1000;
    // Rate index 0 gives 44100 Hz for MPEG 1, 22050 for MPEG 2 and 11025 for 2.5.
    f.sampleRate = kRates[rateIndex] >> (version == 3 ? 0 : version == 2 ? 1 : 2);
    f.mono = (p[3] >> 6) == 3;
    if (layerIndex == 0) {
        f.samples = 384;
        f.length = (12 * bitrate / f.sampleRate + padding) * 4;
    } else if (layerIndex == 1 || f.mpeg1) {
        f.samples = 1152;
        // The factor is samples per frame over 8 bits: 1152 / 8 = 144, and 576 / 8 = 72 below. At
        // 128 kbit/s and 44100 Hz this gives 417 bytes, or 418 with padding.
        f.length = 144 * bitrate / f.sampleRate + padding;
    } else {
        f.samples = 576;
        f.length = 72 * bitrate / f.sampleRate + padding;
    }
    return f.length >= 4;
}

}  // namespace

bool ReadWavLength(std::span<const uint8_t> b, double& seconds, std::string& error) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    uint32_t byteRate = 0;
    bool haveFormat = false;
    size_t pos = 12;
    while (pos + 8 <= b.size()) {
        const uint8_t* chunk = b.data() + pos;
        const uint64_t size = Le32(chunk + 4);
        const size_t body = pos + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || body + 16 > b.size()) {
                error = "truncated format chunk";
                return false;
            }
            byteRate = Le32(b.data() + body + 8);
            haveFormat = Le16(b.data() + body + 2) > 0;  // channels
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // The function returns at the first data chunk, so the format must have been read by
            // then; the byte rate is also the divisor below.
            if (!haveFormat || byteRate == 0) {
                error = "data before a valid format chunk";
                return false;
            }
            // A streamed file leaves the size unset; the data then runs to the end of the file.
            const uint64_t available = b.size() - body;
            const uint64_t dataSize = (size == 0xFFFFFFFFu || size > available) ? available : size;
            // With 176400 bytes per second (44100 Hz, stereo, 16 bit), 352800 bytes last 2
            // seconds.
            seconds = double(dataSize) / double(byteRate);
            return true;
        }
        // Chunks are padded to an even length, though the size field leaves the pad byte out: a
        // 5-byte body takes 6.
        pos = body + size_t(size) + (size & 1);
    }
    error = haveFormat ? "no data chunk" : "no format chunk";
    return false;
}

bool ReadMp3Length(std::span<const uint8_t> b, double& seconds, std::string& error) {
    size_t pos = 0;
    // An ID3v2 tag: "ID3", version, flags, a 28-bit size in 7-bit bytes, maybe a 10-byte footer.
    if (b.size() >= 10 && std::memcmp(b.data(), "ID3", 3) == 0) {
        // Size bytes 0, 0, 2, 1 mean 2 * 128 + 1 = 257. The 10-byte header is not included, so the
        // audio search starts at 267, or at 277 with a footer.
        const uint32_t size = (uint32_t(b[6] & 0x7F) << 21) | (uint32_t(b[7] & 0x7F) << 14) |
                              (uint32_t(b[8] & 0x7F) << 7) | uint32_t(b[9] & 0x7F);
        pos = 10 + size + ((b[5] & 0x10) ? 10 : 0);
    }
    uint64_t samples = 0;
    uint32_t sampleRate = 0;
    size_t frames = 0;
    // Bytes of garbage skipped while looking for the next header; a file with no frames fails fast.
    size_t skipped = 0;
    while (pos + 4 <= b.size()) {
        Mp3Frame f;
        // After the first frame, a header with another sample rate is taken for stray bytes that
        // happen to look like one.
        if (!ParseFrameHeader(b.data() + pos, f) || (sampleRate && f.sampleRate != sampleRate)) {
            if (b.size() - pos >= 3 && std::memcmp(b.data() + pos, "TAG", 3) == 0) {
                break;  // ID3v1 at the end
            }
            ++pos;
            // The count is never reset, so the limit covers the whole file. Frames found before it
            // is reached still give a length.
            if (++skipped > 64 * 1024) {
                break;
            }
            continue;
        }
        if (frames == 0) {
            sampleRate = f.sampleRate;
            // Xing / Info: the first frame counts the frames of the whole stream.
            const size_t sideInfo = f.mpeg1 ? (f.mono ? 17 : 32) : (f.mono ? 9 : 17);
            const size_t tag = pos + 4 + sideInfo;
            if (tag + 12 <= b.size() && (std::memcmp(b.data() + tag, "Xing", 4) == 0 ||
                                         std::memcmp(b.data() + tag, "Info", 4) == 0)) {
                const uint32_t flags = Be32(b.data() + tag + 4);
                // Bit 0 says that the count is present. Without it the walk simply goes on,
                // counting this frame as well.
                if (flags & 1) {
                    const uint32_t count = Be32(b.data() + tag + 8);
                    uint64_t total = uint64_t(count) * f.samples;
                    // The encoder's delay and padding, when its own tag follows.
                    size_t lame =
                        tag + 8 + 4 + ((flags & 2) ? 4 : 0) + ((flags & 4) ? 100 : 0) + ((flags & 8) ? 4 : 0);
                    if (lame + 24 <= b.size() && std::memcmp(b.data() + lame, "LAME", 4) == 0) {
                        const uint8_t* d = b.data() + lame + 21;
                        // Two 12-bit numbers share three bytes: 0x24 0x04 0x50 is a delay of 576
                        // and a padding of 1104 samples.
                        const uint32_t delay = (uint32_t(d[0]) << 4) | (d[1] >> 4);
                        const uint32_t pad = (uint32_t(d[1] & 0x0F) << 8) | d[2];
                        // The subtraction is unsigned and would wrap if the trim exceeded the
                        // total.
                        if (delay + pad < total) {
                            total -= delay + pad;
                        }
                    }
                    seconds = double(total) / double(f.sampleRate);
                    return true;
                }
            }
        }
        samples += f.samples;
        ++frames;
        // This may jump past the end of the data, which ends the loop; a last frame that is cut
        // short still counts in full.
        pos += f.length;
    }
    if (frames == 0) {
        error = "no MPEG audio frames";
        return false;
    }
    seconds = double(samples) / double(sampleRate);
    return true;
}

bool ReadClipLength(const std::string& path, double& seconds, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string why;
    // Only the outer tag is tested here, so a RIFF file of another kind gets the WAV reader's
    // error instead of being searched for MP3 frames. An empty file goes to the MP3 reader and
    // fails there.
    const bool wav = bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0;
    if (wav ? ReadWavLength(bytes, seconds, why) : ReadMp3Length(bytes, seconds, why)) {
        return true;
    }
    error = path + ": " + why;
    return false;
}

}  // namespace engine
