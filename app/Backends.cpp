/*
 * Fills a Backends struct in two passes: it first tries for an SDL window, with SDL audio and
 * haptics when that window is on screen, then puts null backends into the slots still empty. After
 * a true return, window, audio and haptics are therefore set in builds with and without SDL. A
 * touch script is loaded before anything opens, and ends up either in a wrapper around the SDL
 * window or in the null window.
 */
#include "app/Backends.h"

#include "engine/core/Log.h"
#include "platform/null/NullAudioBackend.h"
#include "platform/null/NullHapticsBackend.h"
#include "platform/null/NullWindowBackend.h"
#include "platform/null/ScriptedWindowBackend.h"

#if FRIMBLE_HAS_SDL
#include "platform/sdl/SdlWindowBackend.h"
#include "platform/sdl/TextSprites.h"
#include "platform/sdl/audio/SdlAudioBackend.h"
#include "platform/sdl/haptics/SdlHapticsBackend.h"
#endif

namespace app {

namespace {

#if FRIMBLE_HAS_SDL
std::unique_ptr<engine::IWindowBackend> OpenSdlWindow(bool offscreen) {
    platform::sdl::WindowOptions windowOptions;
    windowOptions.offscreen = offscreen;
    std::string why;
    auto window = platform::sdl::CreateWindowBackend(windowOptions, why);
    if (!window) {
        engine::Log::Warning("No window could be opened ({0}); running headless.", why);
        return nullptr;
    }
    // The sprite installer takes the concrete SDL type, so a backend of another type goes without
    // the sprites.
    if (auto* sdl = dynamic_cast<platform::sdl::SdlWindowBackend*>(window.get()))
        platform::sdl::InstallTextSprites(*sdl);
    return window;
}

std::unique_ptr<engine::IAudioBackend> OpenSdlAudio() {
    std::string why;
    auto audio = platform::sdl::CreateSdlAudioBackend(why);
    if (!audio)
        engine::Log::Info("No audio device ({0}); sounds are silent.", why);
    return audio;
}
#endif

}  // namespace

bool OpenBackends(const Options& options, Backends& out, std::string& error) {
    platform::null::TouchScript script;
    bool hasScript = !options.scriptPath.empty();
    if (hasScript && !platform::null::TouchScript::Load(options.scriptPath, options.frameTime, script, error))
        return false;

    // A picture needs a window that renders, so with SDL built in, the off-screen one is tried
    // even together with --headless.
    bool wantPicture = !options.screenshotPath.empty();
#if FRIMBLE_HAS_SDL
    if (wantPicture || !options.headless)
        out.window = OpenSdlWindow(wantPicture);
    if (out.window && !wantPicture) {
        out.audio = OpenSdlAudio();
        out.haptics = std::make_unique<platform::sdl::SdlHapticsBackend>();
    }
#else
    if (!options.headless)
        engine::Log::Warning("This build has no window backend; running headless.");
#endif
    if (out.window) {
        out.headless = false;
        // A picture run has a window but still steps by options.frameTime, so the frame it takes
        // does not depend on the machine's speed.
        out.fixedFrameTime = wantPicture;
        if (hasScript) {
            // The wrapper receives the SDL window by reference, so ownership goes to innerWindow
            // first; moving the unique_ptr leaves the window object at the same address.
            out.innerWindow = std::move(out.window);
            auto scripted = std::make_unique<platform::null::ScriptedWindowBackend>(*out.innerWindow);
            scripted->SetScript(std::move(script));
            out.window = std::move(scripted);
        }
    } else {
        auto headless = std::make_unique<platform::null::NullWindowBackend>();
        headless->SetScript(std::move(script));
        // Taken before the move below empties `headless`; out.window owns the object and this
        // pointer only observes it.
        out.nullWindow = headless.get();
        out.window = std::move(headless);
        out.headless = true;
        out.fixedFrameTime = true;
    }
    if (!out.audio)
        out.audio = std::make_unique<platform::null::NullAudioBackend>();
    if (!out.haptics)
        out.haptics = std::make_unique<platform::null::NullHapticsBackend>();
    return true;
}

}  // namespace app
