// Connects the text package's font atlas (platform/sdl/text/) to the renderer's text interface.
// Built only once that package is in the tree; until then MakeFontAtlasTextSource returns null and
// texts are not drawn.
#pragma once

#include <memory>
#include <string>

#include "platform/sdl/gl/TextSource.h"

namespace platform::sdl {

// The system's CJK-capable font through the text package, or null with a reason in `error`.
std::shared_ptr<ITextSource> MakeFontAtlasTextSource(std::string& error);

}  // namespace platform::sdl
