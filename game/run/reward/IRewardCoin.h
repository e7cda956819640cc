// What the contact dispatch calls on a dispenser or gate that a frimble has just changed: show a
// coin popup above it.
#pragma once

namespace frimble {

class IRewardCoin {
public:
    virtual ~IRewardCoin() = default;
    virtual void AddCoin(int value) = 0;
};

}  // namespace frimble
