// A model attached under another entity, such as the cone a pickup shows.
#pragma once

#include "game/shell/entity/Entity.h"

namespace frimble {

class ObjectModel : public Entity {};

}  // namespace frimble
