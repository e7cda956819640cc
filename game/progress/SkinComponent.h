// The cone and top skins: which are owned and worn, and the unlock sequence with its progress.
#pragma once

#include "framework/base/FrameworkComponent.h"

namespace frimble {

class SkinComponent : public framework::FrameworkComponent {};

}  // namespace frimble
