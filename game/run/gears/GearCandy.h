// The candy and fruit dispensers: the id picks which of the placed models shows (child i for id
// i + 1), and the frimbles that pass take that candy or fruit.
#pragma once

#include <vector>

#include "game/run/gears/Gear.h"

namespace frimble {

class GearChildChoice : public Gear {
public:
    void SetRandom(int tId) override;

    std::vector<engine::WeakRef<engine::Transform>> typeGroup;
};

class GearCandy final : public GearChildChoice {};

class GearFruit final : public GearChildChoice {};

}  // namespace frimble
