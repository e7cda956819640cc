/*
 * Opens an SDL window with a GL context, passes its events through the mapper and draws the
 * engine's frames. Creation runs in steps that can each fail; the half-built backend is then
 * destroyed, and its destructor undoes just the steps that succeeded. A frame is rendered into the
 * target, resolved, copied to the window and swapped. Reading pixels uses that same target, so it
 * needs a presented frame first. Both make the context current before they touch GL, as another
 * window may have taken it.
 */
#include "platform/sdl/SdlWindowBackend.h"

#include "platform/sdl/KeepGlDriverLoaded.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "platform/sdl/gl/FontAtlasTextSource.h"

namespace platform::sdl {

std::unique_ptr<SdlWindowBackend> SdlWindowBackend::Create(const WindowOptions& options, std::string& error) {
    // The constructor is private, so make_unique can not reach it.
    std::unique_ptr<SdlWindowBackend> backend(new SdlWindowBackend());
    if (!backend->Open(options, error))
        return nullptr;
    return backend;
}

std::unique_ptr<engine::IWindowBackend> CreateWindowBackend(const WindowOptions& options,
                                                            std::string& error) {
    return SdlWindowBackend::Create(options, error);
}

bool SdlWindowBackend::Open(const WindowOptions& options, std::string& error) {
    KeepGlDriverLoaded();
    // The driver can only be chosen while video is not running. If it already runs, its driver
    // stays, and offscreen_ is set from what is really in use.
    const bool chooseOffscreen = options.offscreen && SDL_WasInit(SDL_INIT_VIDEO) == 0;
    if (chooseOffscreen)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // Mouse and finger events stay apart: each is mapped once.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (chooseOffscreen)
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);  // the driver is chosen; later windows choose again
    if (!started) {
        error = std::string("cannot start SDL video (no display?): ") + SDL_GetError();
        return false;
    }
    // Set at once, so that the failures below also give back the video subsystem. SDL counts its
    // users, so other windows keep it.
    videoInitialised_ = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    offscreen_ = driver && std::strcmp(driver, "offscreen") == 0;
    // SDL falls back to its offscreen driver when there is no display; a window nobody sees is only
    // wanted when asked for (the option, or SDL_VIDEODRIVER=offscreen).
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (offscreen_ && !options.offscreen && !(asked && std::strcmp(asked, "offscreen") == 0)) {
        error = "no display to open a window on (only SDL's offscreen driver is available)";
        return false;
    }

    // These shape the window's pixel format and the context, so they have to be set before both
    // are made.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // drawing happens in the off-screen target
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);

    Uint32 flags = SDL_WINDOW_OPENGL;
    if (options.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               std::max(options.width, 1), std::max(options.height, 1), flags);
    if (!window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("cannot create an OpenGL ES 3.0 context: ") + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    glDescription_ = std::string(version ? version : "?") + " (" + (renderer ? renderer : "?") + ")";
    // The first 10 characters must match, so version[10] is the first digit of the version: '3' in
    // "OpenGL ES 3.2". Reading it is within the string, at worst its end mark, which is below '3'
    // and fails.
    if (!version || std::strncmp(version, "OpenGL ES ", 10) != 0 || version[10] < '3') {
        error = "OpenGL ES 3 is not available: " + glDescription_;
        return false;
    }
    // Vsync on screen; off-screen frames go as fast as they are drawn.
    if (!offscreen_ && options.vsync)
        SDL_GL_SetSwapInterval(1);
    else
        SDL_GL_SetSwapInterval(0);
    renderer_ = std::make_unique<gl::GlRenderer>();
    target_ = std::make_unique<gl::GlRenderTarget>();
    if (!renderer_->Init(error)) {
        error = "the renderer cannot start: " + error;
        return false;
    }
    // A missing font is no reason to fail: the window opens with a warning and without texts.
    if (options.systemFont) {
        std::string why;
        if (std::shared_ptr<ITextSource> text = MakeFontAtlasTextSource(why))
            renderer_->SetTextSource(std::move(text));
        else
            engine::Log::Warning("Texts will not be drawn: {0}", why);
    }
    msaaSamples_ = options.msaaSamples;
    // The clock starts here, so the time spent on opening does not count as run time.
    startCounter_ = SDL_GetPerformanceCounter();
    engine::Log::Info("Window {0} x {1} on {2}{3}", Width(), Height(), glDescription_,
                      offscreen_ ? ", off-screen" : "");
    return true;
}

SdlWindowBackend::~SdlWindowBackend() {
    // Goes backwards through the opening: GL objects, context, window, video. The renderer and
    // target are made only after the context, so without one there is nothing to release here.
    if (context_) {
        SDL_GL_MakeCurrent(window_, context_);
        // GL objects go while their context is current.
        renderer_.reset();
        target_.reset();
        SDL_GL_MakeCurrent(window_, nullptr);
        SDL_GL_DeleteContext(context_);
    }
    if (window_)
        SDL_DestroyWindow(window_);
    if (videoInitialised_)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindowBackend::Poll(double, int64_t, engine::WindowEvents& out) {
    SDL_Event e;
    uint32_t id = window_ ? SDL_GetWindowID(window_) : 0;
    // Read once for the whole batch: finger positions in it are scaled by this size, even when one
    // of its events reports a new one.
    int w = Width(), h = Height();
    while (SDL_PollEvent(&e))
        events_.Handle(e, id, w, h, out);
}

// The size in the units of mouse positions. Drawing asks SDL for the drawable size instead, which
// can differ.
int SdlWindowBackend::Width() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return w;
}

int SdlWindowBackend::Height() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return h;
}

void SdlWindowBackend::Resize(int width, int height) {
    SDL_SetWindowSize(window_, std::max(width, 1), std::max(height, 1));
}

void SdlWindowBackend::Present(const engine::RenderFrame& frame) {
    SDL_GL_MakeCurrent(window_, context_);
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    // Without a target of this size the frame is dropped: nothing is swapped and hasPicture_ keeps
    // its value.
    if (!target_->Ensure(w, h, msaaSamples_))
        return;
    renderer_->Render(frame, *target_);
    // Resolving comes before the copy to the window, and the target keeps the picture after the
    // swap, when the window's own back buffer is undefined.
    target_->Resolve();
    target_->BlitToWindow(w, h);
    SDL_GL_SwapWindow(window_);
    hasPicture_ = true;
}

// Before the first presented frame this returns false and leaves all three outputs as they were.
bool SdlWindowBackend::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    if (!hasPicture_)
        return false;
    SDL_GL_MakeCurrent(window_, context_);
    if (!target_->Read(rgba))
        return false;
    width = target_->width();
    height = target_->height();
    return true;
}

double SdlWindowBackend::RealSeconds() const {
    // The counters are subtracted as integers, so a large start value costs no precision. At a
    // frequency of 1,000,000 a difference of 1,500,000 gives 1.5 s.
    return static_cast<double>(SDL_GetPerformanceCounter() - startCounter_) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace platform::sdl
