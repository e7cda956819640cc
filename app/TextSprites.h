// The pictures that texts can show inline with "<sprite=N>" (0 is the coin icon), read from the
// generated UI/TextSprites sheet and handed to the window's text renderer.
#pragma once

#if FRIMBLE_HAS_SDL
namespace platform::sdl {
class SdlWindowBackend;
}

namespace app {
// Logs a warning and leaves the sprites out when the sheet cannot be read.
void InstallTextSprites(platform::sdl::SdlWindowBackend& window);
}  // namespace app
#endif
