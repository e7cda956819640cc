// A decoration that hangs under a named child of its owner entity.
#pragma once

#include "game/shell/entity/Entity.h"

namespace frimble {

class AccessoryDecorations : public Entity {};

}  // namespace frimble
