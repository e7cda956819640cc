/*
 * Reads the window's pixels back and passes them to SavePng; a failed read sets `error` and
 * returns false before SavePng is called.
 */
#include "engine/render/Screenshot.h"

#include <vector>

#include "engine/render/Image.h"

namespace engine {

bool WriteScreenshot(IWindowBackend& window, const std::string& path, std::string& error) {
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    if (!window.ReadPixels(rgba, width, height)) {
        error = "the window has no picture to save (headless, or nothing presented yet)";
        return false;
    }
    return SavePng(path, rgba.data(), width, height, error);
}

}  // namespace engine
