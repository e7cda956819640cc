// Easing curves of the tweens. The default, used where a caller names none, is OutQuad: a quick
// start that settles gently, which reads well for pops, fades and UI moves.
#pragma once

#include <cstdint>

namespace engine {

enum class Ease : uint8_t { Linear, InQuad, OutQuad, InOutQuad };

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Maps the share of elapsed time t in [0, 1] to the share of the way covered.
constexpr float EaseValue(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    }
    return t;
}

}  // namespace engine
