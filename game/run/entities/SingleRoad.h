// One road segment, with the dispensers, gates, pickups and traps it carries.
#pragma once

#include "game/shell/entity/Entity.h"

namespace frimble {

class SingleRoad : public Entity {};

}  // namespace frimble
