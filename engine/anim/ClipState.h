// One clip (or linear mixer) as a player's layer plays it: its time, speed, weight and fade, and
// the callback that reports its end. States are kept by their layer and reused by later plays.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Object.h"

namespace engine {

class ClipPlayer;

class ClipState final : public Object {
public:
    // The clip of a plain state; the first child's for a mixer.
    const AnimationClip* clip() const { return children_.empty() ? nullptr : children_.front().clip.get(); }
    bool isMixer() const { return mixer_; }

    float time() const { return time_; }
    void set_time(float seconds);
    // Seconds: the clip's length (the longest child's for a mixer).
    float length() const { return length_; }
    float normalizedTime() const { return length_ > 0 ? time_ / length_ : 1.0f; }
    bool isLooping() const { return looping_; }
    float speed() const { return speed_; }
    void set_speed(float s);

    float weight() const { return weight_; }
    float targetWeight() const { return targetWeight_; }
    // Fading in or fully in, and not at the end of a non-looping clip.
    bool IsPlaying() const { return targetWeight_ > 0 && !IsDone(); }
    bool IsDone() const { return !looping_ && time_ >= length_; }

    // Runs once when the clip next reaches its end (each loop counts for a looping clip). Every
    // play of the state clears it, so set it after the play.
    void SetOnEnd(std::function<void()> callback) { onEnd_ = std::move(callback); }

    // The blend parameter of a mixer (ignored by a plain state).
    float parameter() const { return parameter_; }
    void set_parameter(float value);

private:
    friend class AnimationLayer;
    friend class ClipPlayer;
    struct Child {
        std::shared_ptr<const AnimationClip> clip;
        float threshold = 0;
        float weight = 1;
        const std::vector<int>* slots = nullptr;  // player slot of each curve, -1 when unbound
    };
    void UpdateChildWeights();
    void WakePlayer();

    std::vector<Child> children_;
    const void* key_ = nullptr;  // the clip, or the mixer transition, this state was made for
    float length_ = 0;
    float time_ = 0;
    float speed_ = 1;
    float weight_ = 0;
    float targetWeight_ = 0;
    float fadeSpeed_ = 0;  // weight per second
    float parameter_ = 0;
    bool looping_ = false;
    bool mixer_ = false;
    bool endReported_ = false;
    std::function<void()> onEnd_;
    ClipPlayer* player_ = nullptr;  // the player whose layer keeps this state
};

}  // namespace engine
