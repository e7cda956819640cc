// The theme's scenery, shown once by the camera theme.
#pragma once

#include "game/shell/entity/Entity.h"

namespace frimble {

class Decorations : public Entity {};

}  // namespace frimble
