// A 3D text that hangs under a named child of its owner entity.
#pragma once

#include "game/shell/entity/Entity.h"

namespace frimble {

class AccessoryText : public Entity {};

}  // namespace frimble
