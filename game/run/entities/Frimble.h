// One frimble of the chain, or one lying loose on the road: the part that carries a cone and a
// cream top.
#pragma once

#include "game/shell/entity/Entity.h"

namespace frimble {

class Frimble : public Entity {};

}  // namespace frimble
