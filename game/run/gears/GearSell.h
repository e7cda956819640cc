// The sell gate: it shows nothing of its own and takes no id; the frimbles' contact dispatch sells
// whatever passes its tag.
#pragma once

#include "engine/scene/Behaviour.h"

namespace frimble {

class GearSell final : public engine::Behaviour {
public:
    GearSell() { SetFrameMessages(0); }
};

}  // namespace frimble
