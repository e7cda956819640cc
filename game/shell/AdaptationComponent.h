// Screen adaptation: the factor by which the camera rig widens its field of view on tall screens.
#pragma once

#include "framework/base/FrameworkComponent.h"

namespace frimble {

class AdaptationComponent : public framework::FrameworkComponent {};

}  // namespace frimble
