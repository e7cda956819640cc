/*
 * Keeps the window's state in plain members and hands it out when polled. Requests set flags, and
 * the next poll copies them into the events and clears those for pause and size, while a quit is
 * reported again at each later poll. Scripted touches leave through the same call, and presenting
 * only counts.
 */
#include "platform/null/NullWindowBackend.h"

#include <algorithm>

namespace platform::null {

void NullWindowBackend::SetPaused(bool paused) {
    if (paused == paused_)
        return;
    paused_ = paused;
    pauseChanged_ = !pauseChanged_;  // a pause and a resume between two polls cancel out
}

// The clamp comes before the comparison, so Resize(0, 0) on a 1 x 1 window changes nothing and
// reports nothing.
void NullWindowBackend::Resize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == width_ && height == height_)
        return;
    width_ = width;
    height_ = height;
    sizeChanged_ = true;
}

void NullWindowBackend::Poll(double realSeconds, int64_t frame, engine::WindowEvents& out) {
    script_.Release(realSeconds, frame, out.pointer);
    out.quitRequested = quit_;
    if (pauseChanged_) {
        out.pauseChanged = true;
        out.paused = paused_;
        pauseChanged_ = false;
    }
    if (sizeChanged_) {
        out.sizeChanged = true;
        sizeChanged_ = false;
    }
}

void NullWindowBackend::Present(const engine::RenderFrame& frame) {
    ++presented_;
    lastDrawCount_ = frame.draws.size() + frame.ui.size() + frame.worldTexts.size();
}

bool NullWindowBackend::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    rgba.clear();
    width = height = 0;
    return false;
}

}  // namespace platform::null
