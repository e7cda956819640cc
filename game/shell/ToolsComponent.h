// Shared scene helpers: a rotation helper transform and an empty parent for detached objects.
#pragma once

#include "framework/base/FrameworkComponent.h"

namespace frimble {

class ToolsComponent : public framework::FrameworkComponent {};

}  // namespace frimble
