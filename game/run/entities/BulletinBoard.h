// A board that follows an object with an offset.
#pragma once

#include "game/shell/entity/Entity.h"

namespace frimble {

class BulletinBoard : public Entity {};

}  // namespace frimble
