// The state of touch 0 in the current frame, as the run's steering reads it.
#pragma once

#include "framework/base/FrameworkComponent.h"

namespace frimble {

class InputComponent : public framework::FrameworkComponent {};

}  // namespace frimble
