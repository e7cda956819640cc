// A full-screen mask over the run that catches every touch; it has no logic of its own.
#pragma once

#include "game/ui/BaseForm.h"

namespace frimble {

class GameMaskForm final : public BaseForm {};

}  // namespace frimble
