/*
 * Setters for a playing state's time, speed and mixer parameter store the new value, then wake the
 * owning player, because a settled player would go on holding its last pose.
 */
#include "engine/anim/ClipState.h"

#include <algorithm>

#include "engine/anim/ClipPlayer.h"

namespace engine {

void ClipState::WakePlayer() {
    if (player_)
        player_->Wake();
}

void ClipState::set_time(float seconds) {
    time_ = std::max(0.0f, seconds);
    // Seeking a one-shot to its end or past it counts the end as already reported; seeking back
    // before the end clears that mark.
    endReported_ = !looping_ && time_ >= length_;
    WakePlayer();
}

void ClipState::set_speed(float s) {
    speed_ = s;
    WakePlayer();
}

void ClipState::set_parameter(float value) {
    parameter_ = value;
    UpdateChildWeights();
    WakePlayer();
}

void ClipState::UpdateChildWeights() {
    if (!mixer_ || children_.empty())
        return;
    for (Child& c : children_)
        c.weight = 0;
    // Outside the threshold range the nearest end child plays alone, so weights never extrapolate.
    if (parameter_ <= children_.front().threshold) {
        children_.front().weight = 1;
        return;
    }
    if (parameter_ >= children_.back().threshold) {
        children_.back().weight = 1;
        return;
    }
    for (size_t i = 0; i + 1 < children_.size(); ++i) {
        const float lo = children_[i].threshold;
        const float hi = children_[i + 1].threshold;
        if (parameter_ >= lo && parameter_ <= hi) {
            // With thresholds 0 and 2, a parameter of 0.5 gives t = 0.25, so weights 0.75 and
            // 0.25.
            const float t = hi > lo ? (parameter_ - lo) / (hi - lo) : 1.0f;
            children_[i].weight = 1 - t;
            children_[i + 1].weight = t;
            return;
        }
    }
}

}  // namespace engine
