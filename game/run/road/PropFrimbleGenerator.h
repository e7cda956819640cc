// An invisible marker on a road segment: where a pickup stands. When the segment is shown it spawns
// the pickup there and switches itself off.
#pragma once

#include "engine/scene/Behaviour.h"

namespace frimble {

class PropFrimbleGenerator final : public engine::Behaviour {
public:
    PropFrimbleGenerator() { SetFrameMessages(0); }

    // Once per show of the segment. The pickup keeps to this marker's transform.
    void Generator();
};

}  // namespace frimble
