// A damage area that hangs under a named child of its owner entity.
#pragma once

#include "game/templates/entities/Damage.h"

namespace frimble {

class AccessoryDamage : public Damage {};

}  // namespace frimble
