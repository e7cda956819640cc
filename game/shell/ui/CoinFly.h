// Opening the coin-fly form (101): `count` coins from `startPoint` (a world point on the form
// canvas) to the top bar's coin, the data node "UI.CoinFlyEndPos". The open argument is taken from
// the reference pool and given back at once when the form can not be opened.
#pragma once

#include "engine/core/Math.h"

namespace framework {
class UIComponent;
}

namespace frimble {

void OpenCoinFly(framework::UIComponent& ui, const engine::Vector3& startPoint, int count);

}  // namespace frimble
