// Sound recipes of the synthesiser, effects and music: the reader takes a path, so the input goes to
// a file first.
#include <string>

#include "fuzz/FuzzSupport.h"
#include "tools/sound_synth/Recipe.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path path = fuzz::ScratchFolder() / "recipe.json";
    fuzz::WriteFile(path, fuzz::AsText(data, size));
    tools::synth::SoundRecipe recipe;
    std::string error;
    if (!tools::synth::LoadRecipe(path.string(), recipe, error) && error.empty())
        __builtin_trap();
    return 0;
}
