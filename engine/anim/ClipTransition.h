// What a player is asked to play: one clip with its own fade (the element type of clip
// collections), or a linear mixer that blends several clips by one parameter.
#pragma once

#include <cmath>
#include <memory>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

// How a play request treats the clip it names.
enum class FadeMode : uint8_t {
    // The clip goes on from where it is if it is still playing (a finished or faded-out clip starts
    // over); weights move at 1 / fade per second, so a half-faded clip needs half the time.
    FixedSpeed,
    // The clip always starts again from its beginning.
    FromStart,
};

struct ClipTransition {
    std::shared_ptr<const AnimationClip> clip;
    float fadeDuration = 0.25f;
    float speed = 1.0f;
    // Where to start, as a share of the clip's length; NaN leaves it to the fade mode.
    float normalizedStartTime = NAN;

    bool HasClip() const { return clip != nullptr; }
};

struct LinearMixerTransition {
    struct Child {
        std::shared_ptr<const AnimationClip> clip;
        float threshold = 0;  // the parameter value at which this clip plays alone
    };
    std::vector<Child> children;  // in increasing threshold order
    float fadeDuration = 0.25f;
    float speed = 1.0f;
    float defaultParameter = 0;

    bool HasClip() const {
        for (const Child& c : children)
            if (c.clip)
                return true;
        return false;
    }
};

}  // namespace engine
