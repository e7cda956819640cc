// The floating coin popup ("$" and the amount) that rises over a dispenser, gate or customer
// and fades away.
#pragma once

#include "game/run/entities/Effect.h"

namespace frimble {

class RewardCoinEffect : public Effect {};

}  // namespace frimble
