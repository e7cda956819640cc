// Colour gradients handed out by index, set in the scene or entity asset.
#pragma once

#include "game/shell/collections/Gradient.h"
#include "game/shell/collections/ICollection.h"

namespace frimble {

class GradientCollection final : public Collection<Gradient> {
public:
    const Gradient& GetWithId(int id) const override {
        return ElementAt(gradientGroup, id, "GradientCollection");
    }
    int AllCount() const override { return static_cast<int>(gradientGroup.size()); }

    std::vector<Gradient> gradientGroup;
};

}  // namespace frimble
