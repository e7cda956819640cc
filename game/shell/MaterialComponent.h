// The material cache: materials loaded once by asset name, with a load state per name.
#pragma once

#include "framework/base/FrameworkComponent.h"

namespace frimble {

class MaterialComponent : public framework::FrameworkComponent {};

}  // namespace frimble
