#include "platform/null/NullWindowBackend.h"

namespace platform::null {

void NullWindowBackend::Poll(double realSeconds, int64_t frame, engine::WindowEvents& out) {
    script_.Release(realSeconds, frame, out.pointer);
    out.quitRequested = quit_;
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
