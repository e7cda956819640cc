// Curves filled in an asset, e.g. the camera point's mapping of the hand's sideways position.
#pragma once

#include "engine/anim/AnimationCurve.h"
#include "game/shell/collections/ICollection.h"

namespace frimble {

class AnimationCurveCollection final : public Collection<engine::AnimationCurve> {
public:
    const engine::AnimationCurve& GetWithId(int id) const override {
        return ElementAt(curveGroup, id, "AnimationCurveCollection");
    }
    int AllCount() const override { return static_cast<int>(curveGroup.size()); }

    std::vector<engine::AnimationCurve> curveGroup;
};

}  // namespace frimble
