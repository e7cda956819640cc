// A road pickup that adds a frimble to the chain.
#pragma once

#include "game/shell/entity/Entity.h"

namespace frimble {

class PropFrimble : public Entity {};

}  // namespace frimble
