// The runner character of the dormant character template.
#pragma once

#include "game/shell/entity/Entity.h"

namespace frimble {

class Player : public Entity {};

}  // namespace frimble
