// Switches the main camera between the loading look and the game look; holds the fog colours of each theme.
#pragma once

#include "framework/base/FrameworkComponent.h"

namespace frimble {

class ThemeComponent : public framework::FrameworkComponent {};

}  // namespace frimble
