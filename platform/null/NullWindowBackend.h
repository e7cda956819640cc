// The headless window: no pixels, a size that only a test changes, touches from a script, time
// from the frame loop. Pauses and size changes that a test asks for are reported at the next poll.
#pragma once

#include <cstddef>

#include "engine/platform/Backend.h"
#include "platform/null/TouchScript.h"

namespace platform::null {

class NullWindowBackend final : public engine::IWindowBackend {
public:
    NullWindowBackend(int width = 540, int height = 960) : width_(width), height_(height) {}

    void SetScript(TouchScript script) { script_.SetScript(std::move(script)); }
    // The frame loop tells the backend how much real time has passed (fixed in headless runs).
    void AdvanceRealTime(double seconds) { realSeconds_ += seconds; }
    void RequestQuit() { quit_ = true; }
    // As if the window lost (true) or regained the focus.
    void SetPaused(bool paused);
    // As if the user gave the window a new size (at least 1 x 1).
    void Resize(int width, int height);

    bool IsHeadless() const override { return true; }
    void Poll(double realSeconds, int64_t frame, engine::WindowEvents& out) override;
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void Present(const engine::RenderFrame& frame) override;
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;
    double RealSeconds() const override { return realSeconds_; }

    int64_t presentedFrames() const { return presented_; }
    size_t lastDrawCount() const { return lastDrawCount_; }

private:
    int width_;
    int height_;
    TouchScriptPlayer script_;
    double realSeconds_ = 0;
    bool quit_ = false;
    bool paused_ = false;
    bool pauseChanged_ = false;
    bool sizeChanged_ = false;
    int64_t presented_ = 0;
    size_t lastDrawCount_ = 0;
};

}  // namespace platform::null
