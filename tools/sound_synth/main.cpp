// sound_synth <recipe.json> <out.wav>: renders an effect or music recipe to a 16-bit PCM WAV.
#include <cstdio>
#include <string>

#include "tools/sound_synth/Recipe.h"
#include "tools/sound_synth/Synth.h"

// Exits with 2 for wrong usage, 1 when loading or writing fails and 0 on success, so scripts can
// tell them apart. Messages go to stderr.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: sound_synth <recipe.json> <out.wav>\n");
        return 2;
    }
    tools::synth::SoundRecipe recipe;
    std::string error;
    if (!tools::synth::LoadRecipe(argv[1], recipe, error)) {
        std::fprintf(stderr, "sound_synth: %s\n", error.c_str());
        return 1;
    }
    // Render reports no errors, so a recipe must be rejected while loading.
    const tools::synth::Audio audio = tools::synth::Render(recipe);
    if (!tools::synth::WriteWav(argv[2], audio, error)) {
        std::fprintf(stderr, "sound_synth: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
