// The level scene's marker: its creation builds the hand, the first frimble and the roads.
#pragma once

#include "framework/base/FrameworkComponent.h"

namespace frimble {

class LevelSceneComponent : public framework::FrameworkComponent {};

}  // namespace frimble
