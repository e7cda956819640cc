// One layer of a clip player: the states it plays and cross-fades, a weight and an optional body
// mask. Layer 0 is the base; each higher layer blends over the ones below on the parts its mask
// lets through.
#pragma once

#include <memory>
#include <vector>

#include "engine/anim/BodyMask.h"
#include "engine/anim/ClipState.h"
#include "engine/anim/ClipTransition.h"

namespace engine {

class ClipPlayer;

class AnimationLayer {
public:
    AnimationLayer(ClipPlayer& player, int index) : player_(player), index_(index) {}
    AnimationLayer(const AnimationLayer&) = delete;
    AnimationLayer& operator=(const AnimationLayer&) = delete;

    int index() const { return index_; }
    float weight() const { return weight_; }
    void set_weight(float w);
    // nullptr lets everything through.
    void SetMask(std::shared_ptr<const BodyMask> mask);
    const BodyMask* mask() const { return mask_.get(); }

    // Plays the transition's clip with the transition's own fade, fading every other state of the
    // layer out over the same time. Returns nullptr (and logs) when it has no clip.
    ClipState* Play(const ClipTransition& transition);
    ClipState* Play(const ClipTransition& transition, float fadeSeconds, FadeMode mode);
    ClipState* Play(std::shared_ptr<const AnimationClip> clip, float fadeSeconds = 0.0f,
                    FadeMode mode = FadeMode::FixedSpeed);
    // A mixer is known by its transition object: keep the transition where the state is wanted.
    ClipState* Play(const LinearMixerTransition& mixer);

    // Fades everything out over `fadeSeconds` (0: at once).
    void Stop(float fadeSeconds = 0.0f);
    // The state of the last play, until a stop.
    ClipState* currentState() const { return current_; }
    const std::vector<std::unique_ptr<ClipState>>& states() const { return states_; }

private:
    friend class ClipPlayer;
    ClipState* Start(ClipState& state, float fadeSeconds, FadeMode mode, float normalizedStart, float speed);

    ClipPlayer& player_;
    int index_;
    float weight_ = 1.0f;
    std::shared_ptr<const BodyMask> mask_;
    std::vector<std::unique_ptr<ClipState>> states_;
    ClipState* current_ = nullptr;
};

}  // namespace engine
