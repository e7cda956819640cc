// The best score, persisted.
#pragma once

#include "framework/base/FrameworkComponent.h"

namespace frimble {

class ScoreComponent : public framework::FrameworkComponent {};

}  // namespace frimble
