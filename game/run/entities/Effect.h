// A timed visual effect (a broken frimble's burst, a bite at the finish): a prepared particle
// asset that hides itself once its keep time is over.
#pragma once

#include "game/shell/entity/Entity.h"

namespace frimble {

class Effect : public Entity {};

}  // namespace frimble
