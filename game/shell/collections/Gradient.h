// A colour gradient: colour keys and alpha keys over 0..1, blended linearly between keys (or held
// at the last key passed, in Fixed mode). Keys are kept sorted by time; before the first key and
// after the last the end keys hold. No keys of a kind reads as white, or alpha 1.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace frimble {

struct Gradient {
    enum class Mode { Blend, Fixed };
    struct ColorKey {
        engine::Color color = engine::Color::White();
        float time = 0;
    };
    struct AlphaKey {
        float alpha = 1;
        float time = 0;
    };

    std::vector<ColorKey> colorKeys;
    std::vector<AlphaKey> alphaKeys;
    Mode mode = Mode::Blend;

    // The colour at `time` (clamped to 0..1): the colour keys' colour with the alpha keys' alpha.
    engine::Color Evaluate(float time) const;
    // Sorts the keys by time (stable, so keys at one time keep their order).
    void SortKeys();
};

}  // namespace frimble
