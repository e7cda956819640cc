// A dispenser or gate that takes its id when its road segment shows: the road hands it one, and a
// left/right split tells the halves apart by where each one stands.
#pragma once

#include "engine/core/Math.h"

namespace frimble {

class ISetRandom {
public:
    virtual ~ISetRandom() = default;
    // World position; x < 0 is the left half of the road.
    virtual engine::Vector3 GetPosition() const = 0;
    virtual void SetRandom(int tId) = 0;
};

}  // namespace frimble
