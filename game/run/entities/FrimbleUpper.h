// The cream top of a frimble, attached on its cone.
#pragma once

#include "game/shell/entity/Entity.h"

namespace frimble {

class FrimbleUpper : public Entity {};

}  // namespace frimble
