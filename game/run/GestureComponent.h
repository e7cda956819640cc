// Holds the active swipe relay, which turns a finished swipe into a game event.
#pragma once

#include "framework/base/FrameworkComponent.h"

namespace frimble {

class GestureComponent : public framework::FrameworkComponent {};

}  // namespace frimble
