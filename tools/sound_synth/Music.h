// The music sequencer: a tempo, named instruments (layer templates) and tracks of step patterns
// ("C5", chords "C4+E4+G4", "x" for a hit at the instrument's own pitch, "-" to hold, "." for a
// rest), expanded into the layers of one looping sound recipe.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "tools/sound_synth/Recipe.h"

namespace tools::synth {

bool ExpandMusic(const nlohmann::json& j, SoundRecipe& recipe, std::string& error);

// "A4" → 440 Hz; sharps "#", flats "b", octaves -1..9. False when the text is not a note.
bool NoteFrequency(const std::string& note, float& hz);

}  // namespace tools::synth
