// The settle step at the end of a run: the input mask, then the result form, and the way back.
#pragma once

#include "framework/base/FrameworkComponent.h"

namespace frimble {

class SettleComponent : public framework::FrameworkComponent {};

}  // namespace frimble
