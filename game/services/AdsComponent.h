// The advert facade: interstitial, rewarded and banner adverts, and the time since the last one.
#pragma once

#include "framework/base/FrameworkComponent.h"

namespace frimble {

class AdsComponent : public framework::FrameworkComponent {};

}  // namespace frimble
