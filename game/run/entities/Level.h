// A whole level shown as one entity.
#pragma once

#include "game/shell/entity/Entity.h"

namespace frimble {

class Level : public Entity {};

}  // namespace frimble
