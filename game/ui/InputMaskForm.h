// A full-screen surface that swallows every touch aimed at the forms and the world below it, while
// a result is being settled. Opening and closing are the base's.
#pragma once

#include "game/ui/BaseForm.h"

namespace frimble {

class InputMaskForm final : public BaseForm {};

}  // namespace frimble
