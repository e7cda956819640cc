/*
 * Finds or creates the state for a clip or mixer and sets up the fades between the states of one
 * layer. The Play overloads end in Start, which only sets targets, fade speeds and times; the
 * player's per-frame pass then moves the weights. States stay in the layer after fading out and
 * are reused by the next play of the same key. Changes that affect the pose also wake the player,
 * since a settled one skips its evaluation.
 */
#include "engine/anim/AnimationLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

void AnimationLayer::set_weight(float w) {
    weight_ = w < 0 ? 0 : (w > 1 ? 1 : w);
    player_.Wake();
}

void AnimationLayer::SetMask(std::shared_ptr<const BodyMask> mask) {
    mask_ = std::move(mask);
    // The player caches the mask as one bit per slot, so a new mask has no effect until those bits
    // are rebuilt.
    player_.RefreshMaskBits(index_);
}

ClipState* AnimationLayer::Play(const ClipTransition& transition) {
    if (!transition.clip) {
        Log::Error("Clip player on '{0}' was asked to play a transition without a clip.",
                   player_.gameObject().name());
        return nullptr;
    }
    return Play(transition, transition.fadeDuration, FadeMode::FixedSpeed);
}

ClipState* AnimationLayer::Play(const ClipTransition& transition, float fadeSeconds, FadeMode mode) {
    ClipState* state = Play(transition.clip, fadeSeconds, mode);
    if (state) {
        // Start has just set the speed to 1 and chosen a time, so the transition's own values must
        // be applied after it. A normalized start of 0.5 on a 2 second clip passes 1.0 to
        // set_time; a value that is not finite keeps Start's choice.
        state->speed_ = transition.speed;
        if (std::isfinite(transition.normalizedStartTime))
            state->set_time(transition.normalizedStartTime * state->length_);
    }
    return state;
}

ClipState* AnimationLayer::Play(std::shared_ptr<const AnimationClip> clip, float fadeSeconds, FadeMode mode) {
    if (!clip) {
        Log::Error("Clip player on '{0}' was asked to play no clip.", player_.gameObject().name());
        return nullptr;
    }
    ClipState* state = nullptr;
    // Clips are matched by address, not by name, so two clips with equal names get separate
    // states.
    for (auto& s : states_)
        if (s->key_ == clip.get() && !s->mixer_)
            state = s.get();
    if (!state) {
        auto made = std::make_unique<ClipState>();
        made->player_ = &player_;
        made->set_name(clip->name());
        made->key_ = clip.get();
        made->length_ = clip->length();
        made->looping_ = clip->loop();
        made->children_.push_back({clip, 0.0f, 1.0f, player_.Bind(clip)});
        state = made.get();
        states_.push_back(std::move(made));
        // Called after the push, because it counts the states already in the layers.
        player_.ReserveEndReports();
    }
    return Start(*state, fadeSeconds, mode, NAN, 1.0f);
}

ClipState* AnimationLayer::Play(const LinearMixerTransition& mixer) {
    if (!mixer.HasClip()) {
        Log::Error("Clip player on '{0}' was asked to play a mixer without clips.",
                   player_.gameObject().name());
        return nullptr;
    }
    ClipState* state = nullptr;
    for (auto& s : states_)
        if (s->key_ == &mixer && s->mixer_)
            state = s.get();
    if (!state) {
        auto made = std::make_unique<ClipState>();
        made->player_ = &player_;
        made->key_ = &mixer;
        made->mixer_ = true;
        made->looping_ = true;
        for (const auto& child : mixer.children) {
            if (!child.clip)
                continue;
            made->children_.push_back({child.clip, child.threshold, 0.0f, player_.Bind(child.clip)});
            // The mixer takes the length of its longest clip and loops only if all its clips loop.
            // Clips of 1 and 2 seconds give a length of 2.
            made->length_ = std::max(made->length_, child.clip->length());
            made->looping_ = made->looping_ && child.clip->loop();
        }
        std::stable_sort(
            made->children_.begin(), made->children_.end(),
            [](const ClipState::Child& a, const ClipState::Child& b) { return a.threshold < b.threshold; });
        made->set_parameter(mixer.defaultParameter);
        state = made.get();
        states_.push_back(std::move(made));
        player_.ReserveEndReports();
    }
    return Start(*state, mixer.fadeDuration, FadeMode::FixedSpeed, NAN, mixer.speed);
}

ClipState* AnimationLayer::Start(ClipState& state, float fadeSeconds, FadeMode mode, float normalizedStart,
                                 float speed) {
    player_.Wake();
    // A state still fading out is taken back from where it stands; one fully out starts over.
    const bool restart = mode == FadeMode::FromStart || state.weight_ <= 0.0f || state.IsDone();
    if (std::isfinite(normalizedStart)) {
        state.set_time(normalizedStart * state.length_);
    } else if (restart) {
        state.set_time(0.0f);
    }
    // Clearing the flag lets a one-shot report its end again. The old callback is dropped too, so
    // a caller sets onEnd_ after each play.
    state.endReported_ = false;
    state.speed_ = speed;
    state.onEnd_ = nullptr;
    const bool cut = !(fadeSeconds > 0.0f);
    // The rate is weight per second: a fade of 0.25 seconds gives 4. A state taken back at weight
    // 0.5 therefore reaches 1 in half that time.
    const float rate = cut ? 0.0f : 1.0f / fadeSeconds;
    for (auto& s : states_) {
        ClipState& other = *s;
        if (&other == &state)
            continue;
        other.targetWeight_ = 0;
        other.fadeSpeed_ = rate;
        if (cut) {
            other.weight_ = 0;
            // The time is reset here because the player's pass skips states whose weight and
            // target are both 0 and would never rewind this one.
            other.time_ = 0;
        }
    }
    state.targetWeight_ = 1;
    state.fadeSpeed_ = rate;
    if (cut)
        state.weight_ = 1;
    current_ = &state;
    return &state;
}

void AnimationLayer::Stop(float fadeSeconds) {
    player_.Wake();
    const bool cut = !(fadeSeconds > 0.0f);
    for (auto& s : states_) {
        s->targetWeight_ = 0;
        s->fadeSpeed_ = cut ? 0.0f : 1.0f / fadeSeconds;
        if (cut) {
            s->weight_ = 0;
            s->time_ = 0;
        }
    }
    // Only the current state is forgotten; the states themselves remain and may still be fading
    // out.
    current_ = nullptr;
}

}  // namespace engine
