// An object shown for display only: its rigid body is frozen.
#pragma once

#include "game/shell/entity/Entity.h"

namespace frimble {

class DisplayObject : public Entity {};

}  // namespace frimble
