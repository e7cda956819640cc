// The wallet of coins (persisted) and the base coin of the level being played.
#pragma once

#include "framework/base/FrameworkComponent.h"

namespace frimble {

class CoinComponent : public framework::FrameworkComponent {};

}  // namespace frimble
