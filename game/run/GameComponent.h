// The game mode's run controller: starts and ends runs and owns the level control and the chain.
#pragma once

#include "framework/base/FrameworkComponent.h"

namespace frimble {

class GameComponent : public framework::FrameworkComponent {};

}  // namespace frimble
