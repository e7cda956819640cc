// Sound lengths read without decoding: the WAV header and the MP3 frames.
#include <cmath>
#include <span>
#include <string>

#include "engine/audio/ClipLength.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    for (auto* read : {&engine::ReadWavLength, &engine::ReadMp3Length}) {
        double seconds = -1;
        std::string error;
        if (read(bytes, seconds, error) && !(std::isfinite(seconds) && seconds >= 0))
            __builtin_trap();
    }
    return 0;
}
