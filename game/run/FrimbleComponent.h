// Owns the cream colour table reader and answers the chain's starting part count.
#pragma once

#include "framework/base/FrameworkComponent.h"

namespace frimble {

class FrimbleComponent : public framework::FrameworkComponent {};

}  // namespace frimble
