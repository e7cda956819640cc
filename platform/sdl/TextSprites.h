// The pictures that texts can show inline with "<sprite=N>" (0 is the coin icon), read from the
// generated UI/TextSprites sheet and handed to the window's text renderer.
#pragma once

namespace platform::sdl {

class SdlWindowBackend;

// Logs a warning and leaves the sprites out when the sheet cannot be read.
void InstallTextSprites(SdlWindowBackend& window);

}  // namespace platform::sdl
