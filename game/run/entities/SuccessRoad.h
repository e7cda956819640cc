// The finish road, with its customers and the eater.
#pragma once

#include "game/shell/entity/Entity.h"

namespace frimble {

class SuccessRoad : public Entity {};

}  // namespace frimble
