// The gain ramp of one playing voice: a fade-in when it starts, a fade-out when it is stopped with
// one. Advanced by the backend's Update in real seconds; shared by the null and SDL backends so both
// report the same volumes at the same times.
#pragma once

#include <algorithm>

namespace engine {

struct VoiceFade {
    float gain = 1.0f;
    float rate = 0.0f;  // gain per second; negative while fading out
    bool stopWhenSilent = false;

    void StartIn(float seconds) {
        if (seconds > 0) {
            gain = 0.0f;
            rate = 1.0f / seconds;
        }
    }
    // From the current gain, so a fade-out during a fade-in does not jump.
    void StartOut(float seconds) {
        stopWhenSilent = true;
        rate = seconds > 0 ? -std::max(gain, 1e-6f) / seconds : -1e9f;
    }
    // False once a fade-out has reached silence: the voice is over.
    bool Advance(float seconds) {
        if (rate != 0.0f) {
            gain = std::clamp(gain + rate * seconds, 0.0f, 1.0f);
            if (gain >= 1.0f && rate > 0) {
                rate = 0.0f;
            }
        }
        return !(stopWhenSilent && gain <= 0.0f);
    }
};

}  // namespace engine
