// The analytics fan-out to the three analytics services, and the remote A/B value.
#pragma once

#include "framework/base/FrameworkComponent.h"

namespace frimble {

class SDKComponent : public framework::FrameworkComponent {};

}  // namespace frimble
