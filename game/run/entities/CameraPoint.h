// The point the cameras follow, kept beside the hand.
#pragma once

#include "game/shell/entity/Entity.h"

namespace frimble {

class CameraPoint : public Entity {};

}  // namespace frimble
