// How the SDL window is opened: size, title, vsync, multisampling, and whether it is off-screen
// (no display needed; SDL's offscreen video driver on EGL).
#pragma once

#include <string>

namespace platform::sdl {

struct WindowOptions {
    int width = 540;  // portrait, window pixels
    int height = 960;
    std::string title = "Frimble";
    bool resizable = true;
    bool vsync = true;
    // Render without a display: selects SDL's offscreen video driver unless video is already up.
    bool offscreen = false;
    int msaaSamples = 4;  // 0 or 1: no multisampling
    // Draw texts with the system's CJK font through the text package (when it is built in).
    bool systemFont = true;
};

}  // namespace platform::sdl
