// The cone of a frimble, attached under its part.
#pragma once

#include "game/shell/entity/Entity.h"

namespace frimble {

class FrimbleLower : public Entity {};

}  // namespace frimble
