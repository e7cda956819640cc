// Writes the last frame a window backend presented to a PNG file (any backend that can read its
// pixels back: the SDL one, on screen or off-screen).
#pragma once

#include <string>

#include "engine/platform/Backend.h"

namespace engine {

bool WriteScreenshot(IWindowBackend& window, const std::string& path, std::string& error);

}  // namespace engine
