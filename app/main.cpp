// The game's executable: a window, or headless with --headless (or when no display opens).
#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/FrameworkScene.h"
#include "app/Options.h"
#include "engine/assets/AssetPath.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/loop/World.h"
#include "engine/render/RenderFrameBuilder.h"
#include "engine/util/Random.h"
#include "platform/null/NullWindowBackend.h"
#include "platform/null/audio/NullAudioBackend.h"

namespace {

volatile std::sig_atomic_t g_stopRequested = 0;
void OnSignal(int) {
    g_stopRequested = 1;
}

// The folder that holds Assets/: the first asset root that has one.
std::filesystem::path AssetRootFolder() {
    const engine::AssetRoots roots = engine::AssetRoots::Default();
    for (const auto& folder : roots.folders())
        if (std::filesystem::is_directory(folder / "Assets"))
            return folder;
    return std::filesystem::current_path();
}

}  // namespace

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
    if (options.dataDir.empty())
        options.dataDir = app::DefaultDataDir();
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    if (!options.headless) {
        engine::Log::Warning("No window backend could be opened; running headless.");
        options.headless = true;
    }

    auto window = std::make_unique<platform::null::NullWindowBackend>();
    if (!options.scriptPath.empty()) {
        platform::null::TouchScript script;
        if (!platform::null::TouchScript::Load(options.scriptPath, options.frameTime, script, error)) {
            std::fprintf(stderr, "frimble: %s\n", error.c_str());
            return 2;
        }
        window->SetScript(std::move(script));
    }

    if (options.seedGiven)
        engine::Random::InitState(options.seed);

    std::unique_ptr<engine::IAudioBackend> audio = std::make_unique<platform::null::NullAudioBackend>();

    engine::World world(window.get(), audio.get());
    world.Service<engine::Input>();
    world.Service<engine::RenderFrameBuilder>();
    app::CreateFrameworkScene(world, {options.dataDir, AssetRootFolder()});

    auto wallStart = std::chrono::steady_clock::now();
    while (!g_stopRequested) {
        if (options.frames && world.time().frameCount >= *options.frames)
            break;
        if (options.seconds && world.time().time >= *options.seconds - 1e-9)
            break;
        window->AdvanceRealTime(options.frameTime);
        world.Step(static_cast<float>(options.frameTime));
        if (world.Service<engine::Input>().windowEvents().quitRequested)
            break;
    }
    app::SaveSettings();
    double wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count();

    if (options.summary) {
        int64_t frames = world.time().frameCount;
        nlohmann::json summary = {
            {"frames", frames},
            {"gameSeconds", world.time().time},
            {"msPerFrame", frames > 0 ? wallMs / static_cast<double>(frames) : 0.0},
            {"seed", options.seed},
            {"headless", options.headless},
            {"procedure", app::CurrentProcedureName()},
        };
        std::printf("%s\n", summary.dump().c_str());
    }
    return 0;
}
