// The framework's log is the engine's: the same four levels and "{0}"-style placeholders, reached
// as framework::Log so that framework and game code read alike.
#pragma once

#include "engine/core/Log.h"

namespace framework {
namespace Log = engine::Log;
}  // namespace framework
