// The desktop window: SDL2 with an OpenGL ES 3.0 context, portrait by default, mouse and touch as
// the pointer; or the same without a display through SDL's offscreen driver. Frames are drawn into
// an off-screen target first, so the last picture can always be read back.
#pragma once

#include <SDL2/SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Backend.h"
#include "platform/sdl/SdlEventMapper.h"
#include "platform/sdl/WindowOptions.h"
#include "platform/sdl/gl/GlRenderTarget.h"
#include "platform/sdl/gl/GlRenderer.h"

namespace platform::sdl {

class SdlWindowBackend final : public engine::IWindowBackend {
public:
    // Null with a message in `error` when there is no display, no GL ES 3 or the renderer fails.
    static std::unique_ptr<SdlWindowBackend> Create(const WindowOptions& options, std::string& error);
    ~SdlWindowBackend() override;
    SdlWindowBackend(const SdlWindowBackend&) = delete;
    SdlWindowBackend& operator=(const SdlWindowBackend&) = delete;

    bool IsHeadless() const override { return false; }
    void Poll(double realSeconds, int64_t frame, engine::WindowEvents& out) override;
    int Width() const override;
    int Height() const override;
    void Present(const engine::RenderFrame& frame) override;
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;
    double RealSeconds() const override;

    // The text package's layout and atlas; texts are not drawn until one is set.
    void SetTextSource(std::shared_ptr<ITextSource> source) { renderer_->SetTextSource(std::move(source)); }
    gl::GlRenderer& renderer() { return *renderer_; }
    bool offscreen() const { return offscreen_; }
    // "OpenGL ES 3.2 Mesa ... (llvmpipe ...)": what the context is, for logs and reports.
    const std::string& glDescription() const { return glDescription_; }
    // Re-sizes the window (tests and tools; the user resizes with the mouse).
    void Resize(int width, int height);

private:
    SdlWindowBackend() = default;
    bool Open(const WindowOptions& options, std::string& error);

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool videoInitialised_ = false;
    bool offscreen_ = false;
    int msaaSamples_ = 0;
    uint64_t startCounter_ = 0;
    std::string glDescription_;
    SdlEventMapper events_;
    // Made once the context is current, destroyed while it still is.
    std::unique_ptr<gl::GlRenderer> renderer_;
    std::unique_ptr<gl::GlRenderTarget> target_;
    bool hasPicture_ = false;
};

// The window backend for the game, or null (with `error`) so that the caller can run headless.
std::unique_ptr<engine::IWindowBackend> CreateWindowBackend(const WindowOptions& options, std::string& error);

}  // namespace platform::sdl
