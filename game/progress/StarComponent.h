// The stars earned per level, persisted.
#pragma once

#include "framework/base/FrameworkComponent.h"

namespace frimble {

class StarComponent : public framework::FrameworkComponent {};

}  // namespace frimble
