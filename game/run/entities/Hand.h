// The hand the player steers: it carries the frimble chain and runs down the road.
#pragma once

#include "game/shell/entity/Entity.h"

namespace frimble {

class Hand : public Entity {};

}  // namespace frimble
