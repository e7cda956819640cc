// The shown level, the level's road sequence from the Level table, and the start and failure counts.
#pragma once

#include "framework/base/FrameworkComponent.h"

namespace frimble {

class LevelComponent : public framework::FrameworkComponent {};

}  // namespace frimble
