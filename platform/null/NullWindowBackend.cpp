#include "platform/null/NullWindowBackend.h"

namespace platform::null {

void NullWindowBackend::Poll(double realSeconds, int64_t frame, engine::WindowEvents& out) {
    // A tiny tolerance so that an event at 0.5 s is released in the frame that reaches 0.5 s even
    // when the sum of frame times rounds just below it.
    constexpr double kSlack = 1e-6;
    while (next_ < script_.events.size()) {
        const ScriptedPointer& p = script_.events[next_];
        bool due = p.byFrame ? p.frame <= frame : p.seconds <= realSeconds + kSlack;
        if (!due)
            break;
        out.pointer.push_back(p.event);
        ++next_;
    }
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
