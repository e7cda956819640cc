// A timed damage area of the dormant combat template.
#pragma once

#include "game/shell/entity/Entity.h"

namespace frimble {

class Damage : public Entity {};

}  // namespace frimble
