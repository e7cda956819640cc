// The game's executable: a window, or headless with --headless (or when no display opens).
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/Backends.h"
#include "app/FrameworkScene.h"
#include "app/Options.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/loop/World.h"
#include "engine/render/RenderFrameBuilder.h"
#include "engine/render/Screenshot.h"
#include "engine/util/Random.h"
#include "framework/data/SettingFolder.h"
#include "game/shell/GameRestart.h"
#include "game/shell/haptics/Haptics.h"
#include "platform/null/NullWindowBackend.h"
#include "sdk/haptics/LocalHaptics.h"

namespace {

// The handler does nothing but set this flag, since little else is allowed inside a signal
// handler. The frame loop reads it between steps, so a signal still leads through the normal save
// and summary.
volatile std::sig_atomic_t g_stopRequested = 0;
void OnSignal(int) {
    g_stopRequested = 1;
}

}  // namespace

// Returns 2 for bad options or an unreadable script and 1 for failures while starting, saving or
// writing the picture. The backends are opened once and outlive each world, while a restart
// replaces only the world.
int main(int argc, char** argv) {
    app::Options options;
    std::string error;
    if (!app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "frimble: %s\n%s", error.c_str(), app::UsageText().c_str());
        return 2;
    }
    if (options.help) {
        std::printf("%s", app::UsageText().c_str());
        return 0;
    }
    if (!options.screenshotPath.empty() && !options.frames) {
        std::fprintf(stderr, "frimble: --screenshot needs --frames N (the frame to take)\n");
        return 2;
    }
    if (options.dataDir.empty())
        options.dataDir = app::DefaultDataDir();
    // Held until the process ends: one copy of the game per data folder.
    framework::SettingFolder dataFolder;
    framework::SettingFolder::Claim claim = dataFolder.ClaimFolder(options.dataDir, error);
    if (claim == framework::SettingFolder::Claim::Unusable) {
        std::fprintf(stderr, "frimble: %s\n", error.c_str());
        return 1;
    }
    bool otherCopyRuns = claim == framework::SettingFolder::Claim::InUse;
    // A headless run may share a folder that is in use, but its settings store is then kept from
    // saving, below. A run without --headless stops here.
    if (otherCopyRuns && !options.headless) {
        std::fprintf(stderr, "frimble: the data folder is in use by another copy of the game\n");
        return 1;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    app::Backends backends;
    if (!app::OpenBackends(options, backends, error)) {
        std::fprintf(stderr, "frimble: %s\n", error.c_str());
        return 2;
    }
    if (options.seedGiven)
        engine::Random::InitState(options.seed);
    // Moves the haptics backend out, so backends.haptics is null from here on. The service is set
    // once and serves the worlds of later restarts too.
    frimble::Haptics::SetService(std::make_shared<sdk::LocalHaptics>(std::move(backends.haptics)));

    using Clock = std::chrono::steady_clock;
    auto wallStart = Clock::now();
    // The settings panel's language change asks for a fresh start: the world goes and a new one
    // is built on the same window, sound and data folder.
    std::unique_ptr<engine::World> world;
    bool takingPicture = !options.screenshotPath.empty();
    // Frames of the worlds already torn down. If the first world ran 120 frames before a restart,
    // --frames 300 leaves 180 for the second.
    int64_t framesBefore = 0;
    do {
        // Drops the request that led to this pass; if it stayed set, the frame loop below would
        // end before its first step.
        frimble::GameRestart::Clear();
        // The count has to be read before reset() destroys the world that holds it. The explicit
        // reset also ends the old world before the new one is built, as assigning over it would
        // have both alive for a while.
        if (world)
            framesBefore += world->time().frameCount;
        world.reset();
        world = std::make_unique<engine::World>(backends.window.get(), backends.audio.get());
        world->Service<engine::Input>();
        auto& frames = world->Service<engine::RenderFrameBuilder>();
        // Headless pictures cost nothing, but an off-screen GL frame does: draw only the one asked for.
        frames.set_presentEnabled(!takingPicture);
        if (!app::CreateFrameworkScene(*world, {options.dataDir})) {
            std::fprintf(stderr, "frimble: the framework scene is missing or damaged; see the log above\n");
            return 1;
        }
        if (otherCopyRuns)
            app::StopSavingSettings("the data folder is in use by another copy of the game");

        // Set after the scene is created, so the loading time does not end up in the first frame's
        // delta.
        auto lastFrame = Clock::now();
        while (!g_stopRequested && !frimble::GameRestart::Requested()) {
            const int64_t frame = framesBefore + world->time().frameCount;
            if (options.frames && frame >= *options.frames)
                break;
            // The small slack ends the run when the clock is a rounding error below the limit,
            // instead of adding one more frame.
            if (options.seconds && world->time().time >= *options.seconds - 1e-9)
                break;
            float delta = static_cast<float>(options.frameTime);
            if (!backends.fixedFrameTime) {
                auto now = Clock::now();
                delta = std::chrono::duration<float>(now - lastFrame).count();
                lastFrame = now;
            }
            // The null window's time is driven by hand, with the same delta as the world and ahead
            // of the step.
            if (backends.nullWindow)
                backends.nullWindow->AdvanceRealTime(delta);
            // `frame` counts the finished frames, so the last step is the one where frame + 1
            // equals N: with --frames 10, drawing is turned on at frame 9 and the loop ends at 10.
            if (takingPicture && options.frames && frame + 1 == *options.frames)
                frames.set_presentEnabled(true);
            world->Step(delta);
            // A closed window and a quit from the game share the signal's flag, which ends both
            // loops, even if a restart was asked for as well.
            if (world->Service<engine::Input>().windowEvents().quitRequested ||
                frimble::GameRestart::QuitRequested())
                g_stopRequested = 1;
        }
        // Saved while the old world still exists, because the next pass destroys it along with its
        // settings component. A failure is reported but does not stop the restart.
        if (frimble::GameRestart::Requested() && !app::SaveSettings())
            std::fprintf(stderr, "frimble: the settings could not be saved before the restart\n");
    } while (frimble::GameRestart::Requested() && !g_stopRequested);
    // Covers the building of scenes and restarts as well as the steps, so msPerFrame in the
    // summary includes them.
    double wallMs = std::chrono::duration<double, std::milli>(Clock::now() - wallStart).count();
    int status = 0;
    // The last world stays alive through the save, the picture and the summary, which look up its
    // components and its clock.
    if (!app::SaveSettings()) {
        std::fprintf(stderr, "frimble: the settings could not be saved; see the log above\n");
        status = 1;
    }
    if (takingPicture) {
        if (engine::WriteScreenshot(*backends.window, options.screenshotPath, error)) {
            engine::Log::Info("Wrote frame {0} to '{1}'.", framesBefore + world->time().frameCount,
                              options.screenshotPath);
        } else {
            std::fprintf(stderr, "frimble: can not write the picture: %s\n", error.c_str());
            status = 1;
        }
    }
    if (options.summary) {
        int64_t frameCount = framesBefore + world->time().frameCount;
        app::GameState state = app::ReadGameState();
        // A run that stopped before its first step has a frame count of 0, so msPerFrame is given
        // as 0 instead of dividing. The seed is printed as 0 when none was given.
        nlohmann::json summary = {
            {"frames", frameCount},
            {"gameSeconds", world->time().time},
            {"msPerFrame", frameCount > 0 ? wallMs / static_cast<double>(frameCount) : 0.0},
            {"seed", options.seed},
            {"headless", backends.headless},
            {"procedure", state.procedure},
            {"scene", state.scene},
            {"level", state.level},
            {"coins", state.coins},
            {"forms", state.forms},
        };
        std::printf("%s\n", summary.dump().c_str());
    }
    return status;
}
