// Animation clips in their JSON form: read, sampled across their length, and written back.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (fuzz::QuietLogs(), true);
    (void)quiet;
    auto clip = engine::AnimationClip::Parse(fuzz::AsText(data, size), "fuzz.clip");
    if (!clip)
        return 0;
    const float length = clip->length();
    for (const auto& binding : clip->curves())
        for (int step = -1; step <= 9; ++step)
            (void)binding.curve.Evaluate(length * static_cast<float>(step) / 8.0f);
    // What it writes it reads again.
    std::string error;
    if (!engine::AnimationClip::FromJson(clip->ToJson(), error))
        __builtin_trap();
    return 0;
}
