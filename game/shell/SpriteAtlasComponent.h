// The sprite atlas cache: the interface atlas loaded on menu entry, and late-bound atlas requests.
#pragma once

#include "framework/base/FrameworkComponent.h"

namespace frimble {

class SpriteAtlasComponent : public framework::FrameworkComponent {};

}  // namespace frimble
