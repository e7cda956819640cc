// A timed effect that hangs under a named child of its owner entity.
#pragma once

#include "game/shell/entity/Entity.h"

namespace frimble {

class AccessoryEffect : public Entity {};

}  // namespace frimble
