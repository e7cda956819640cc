// The preview model of a skin, shown in front of the skin shop and the skin reward form.
#pragma once

#include "game/shell/entity/Entity.h"

namespace frimble {

class SkinDisplay : public Entity {};

}  // namespace frimble
