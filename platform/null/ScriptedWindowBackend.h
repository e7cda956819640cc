// Adds a touch script to another window backend (an off-screen window taking pictures of a
// scripted run); everything else goes to the wrapped backend.
#pragma once

#include "engine/platform/Backend.h"
#include "platform/null/TouchScript.h"

namespace platform::null {

class ScriptedWindowBackend final : public engine::IWindowBackend {
public:
    explicit ScriptedWindowBackend(engine::IWindowBackend& inner) : inner_(inner) {}
    void SetScript(TouchScript script) { script_.SetScript(std::move(script)); }

    bool IsHeadless() const override { return inner_.IsHeadless(); }
    void Poll(double realSeconds, int64_t frame, engine::WindowEvents& out) override {
        inner_.Poll(realSeconds, frame, out);
        script_.Release(realSeconds, frame, out.pointer);
    }
    int Width() const override { return inner_.Width(); }
    int Height() const override { return inner_.Height(); }
    void Present(const engine::RenderFrame& frame) override { inner_.Present(frame); }
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override {
        return inner_.ReadPixels(rgba, width, height);
    }
    double RealSeconds() const override { return inner_.RealSeconds(); }

private:
    engine::IWindowBackend& inner_;
    TouchScriptPlayer script_;
};

}  // namespace platform::null
