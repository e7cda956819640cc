// A whole game launched on an off-screen phone-sized window (540 x 960) for golden pictures of its
// screens: a fresh data folder holding only the chosen language, the random source seeded and a
// fixed 1/60 s frame, so a picture is the same on every run. `Check` compares the window with
// tests/golden/<name>.png within the golden tolerance; FRIMBLE_UPDATE_GOLDEN=1 rewrites the
// references and a mismatch leaves <build>/golden/<name>.actual.png and <name>.diff.png.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/AssetPath.h"
#include "engine/input/Input.h"
#include "engine/loop/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/util/Random.h"
#include "framework/scene/SceneComponent.h"
#include "framework/ui/UIComponent.h"
#include "game/root/FrameworkScene.h"
#include "game/run/GameComponent.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameRestart.h"
#include "game/shell/haptics/Haptics.h"
#include "game/ui/SplashComponent.h"
#include "platform/sdl/SdlWindowBackend.h"
#include "platform/sdl/TextSprites.h"
#include "platform/sdl/gl/FontAtlasTextSource.h"
#include "sdk/haptics/NullHaptics.h"
#include "testing/engine/GlRequirement.h"
#include "testing/engine/GoldenImage.h"
#include "testing/engine/TempFolder.h"

namespace frimble::screens {

using platform::sdl::SdlWindowBackend;
using platform::sdl::WindowOptions;

constexpr uint64_t kSeed = 7;
constexpr float kFrame = 1.0f / 60.0f;
// Frames for the forms' fade-ins and the hand's arrival to end once their screen is up.
constexpr int kSettleFrames = 60;

// Compares what `window` shows now with tests/golden/<name>.png.
inline void CheckGolden(SdlWindowBackend& window, const std::string& name) {
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    ASSERT_TRUE(window.ReadPixels(rgba, width, height));
    std::string message;
    EXPECT_TRUE(
        engine::fixture::MatchesGolden(std::string(FRIMBLE_SOURCE_DIR "/tests/golden/") + name + ".png",
                                       FRIMBLE_BINARY_DIR "/golden", name, rgba, width, height, {}, message))
        << message;
}

// One launch of the game on an off-screen window.
class Launch {
public:
    Launch(SdlWindowBackend& window, const char* language) : window_(window) {
        Haptics::SetService(haptics_);
        engine::Random::InitState(kSeed);
        data_.Write("settings.json", nlohmann::json{{Constant::Setting::Language, language}}.dump());
        world_ = std::make_unique<engine::World>(&window_);
        entry_ = StartGame(*world_, engine::AssetRoots::Default(), data_.path(), error_);
    }
    ~Launch() {
        world_.reset();
        GameRestart::Clear();
        Haptics::SetService(nullptr);
    }
    bool Ok() const { return entry_ != nullptr; }
    engine::World& world() { return *world_; }
    const std::string& Error() const { return error_; }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world_->Step(kFrame);
    }
    template <class Pred>
    bool StepUntil(Pred done, int limit = 600) {
        for (int i = 0; i < limit && !done(); ++i)
            Step();
        return done();
    }
    bool HasForm(const std::string& name) const {
        if (auto* ui = GameEntry::UI.Get())
            for (framework::UIForm* form : ui->GetAllLoadedUIForms())
                if (framework::SceneComponent::GetSceneName(form->UIFormAssetName()) == name)
                    return true;
        return false;
    }
    // The menu and the top bar over the level, the splash and the scene-change cover gone and the
    // hand shown.
    bool MenuSettled() const {
        GameComponent* run = GameEntry::Game.Get();
        return HasForm("MenuMainForm") && HasForm("ConstantForm") && !HasForm("SceneChangeForm") &&
               SplashComponent::Instance() == nullptr && run && run->GetHand() != nullptr;
    }
    void Tap(float x, float y) {
        auto& input = world_->Service<engine::Input>();
        input.Inject({engine::PointerEvent::Type::Down, {x, y}});
        Step();
        input.Inject({engine::PointerEvent::Type::Up, {x, y}});
        Step();
    }
    // Compares what the window shows now with the reference `name`.
    void Check(const std::string& name) { CheckGolden(window_, name); }

private:
    SdlWindowBackend& window_;
    std::shared_ptr<sdk::NullHaptics> haptics_ = std::make_shared<sdk::NullHaptics>();
    engine::fixture::TempFolder data_{"frimble-screens-"};
    std::unique_ptr<engine::World> world_;
    engine::GameObject* entry_ = nullptr;
    std::string error_;
};

// The off-screen window with the system font's text, or an empty pointer and `error` set (no GL
// context, or no font).
inline std::unique_ptr<SdlWindowBackend> MakeScreenWindow(std::string& error, bool& noGl) {
    noGl = false;
    WindowOptions options;
    options.offscreen = true;
    options.resizable = false;
    options.width = 540;
    options.height = 960;
    options.systemFont = false;
    auto window = SdlWindowBackend::Create(options, error);
    if (!window) {
        noGl = true;
        return nullptr;
    }
    std::shared_ptr<platform::sdl::ITextSource> text = platform::sdl::MakeFontAtlasTextSource(error);
    if (!text) {
        error = "the screens' texts need the system font and the text package: " + error;
        return nullptr;
    }
    window->SetTextSource(text);
    platform::sdl::InstallTextSprites(*window);
    return window;
}

// Declares `window`, the off-screen window, in a test body; without a GL context the test is
// skipped (or failed where GL is required), without the font it fails.
#define SCREEN_WINDOW(window)                                                        \
    std::string window##Error;                                                       \
    bool window##NoGl = false;                                                       \
    auto window = ::frimble::screens::MakeScreenWindow(window##Error, window##NoGl); \
    if (window##NoGl)                                                                \
        SKIP_OR_FAIL_WITHOUT_GL(window##Error);                                      \
    ASSERT_TRUE(window) << window##Error

// Canvas units (720 x 1280) to this window's pixels.
constexpr float kCanvasToWindow = 540.0f / 720.0f;

}  // namespace frimble::screens
