// The screens a player meets first, drawn off screen at phone size (540 x 960) by the whole game as
// the executable starts it, and compared with tests/golden/<screen>_<language>.png within the
// golden tolerance: the splash with its bar on its way, the menu with the top bar over the first
// level once everything has settled, and the settings panel opened by a tap on its button. Each
// language is a fresh launch on a data folder that holds only the chosen language, with the random
// source seeded and a fixed 1/60 s frame, so the pictures are the same on every run.
// FRIMBLE_UPDATE_GOLDEN=1 rewrites the references; a mismatch leaves <build>/golden/<name>.actual.png
// and <name>.diff.png.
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
#include "platform/sdl/gl/FontAtlasTextSource.h"
#include "sdk/haptics/NullHaptics.h"
#include "testing/engine/GlRequirement.h"
#include "testing/engine/GoldenImage.h"
#include "testing/engine/TempFolder.h"

using namespace frimble;
using platform::sdl::SdlWindowBackend;
using platform::sdl::WindowOptions;

namespace {

constexpr uint64_t kSeed = 7;
constexpr float kFrame = 1.0f / 60.0f;
// Frames for the forms' fade-ins and the hand's arrival to end once their screen is up.
constexpr int kSettleFrames = 60;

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
    void Tap(float x, float y) {
        auto& input = world_->Service<engine::Input>();
        input.Inject({engine::PointerEvent::Type::Down, {x, y}});
        Step();
        input.Inject({engine::PointerEvent::Type::Up, {x, y}});
        Step();
    }
    // Compares what the window shows now with the reference `name`.
    void Check(const std::string& name) {
        std::vector<uint8_t> rgba;
        int width = 0, height = 0;
        ASSERT_TRUE(window_.ReadPixels(rgba, width, height));
        std::string message;
        EXPECT_TRUE(engine::fixture::MatchesGolden(
            std::string(FRIMBLE_SOURCE_DIR "/tests/golden/") + name + ".png", FRIMBLE_BINARY_DIR "/golden",
            name, rgba, width, height, {}, message))
            << message;
    }

private:
    SdlWindowBackend& window_;
    std::shared_ptr<sdk::NullHaptics> haptics_ = std::make_shared<sdk::NullHaptics>();
    engine::fixture::TempFolder data_{"frimble-screens-"};
    std::unique_ptr<engine::World> world_;
    engine::GameObject* entry_ = nullptr;
    std::string error_;
};

void CheckScreens(const char* language, const std::string& suffix) {
    WindowOptions options;
    options.offscreen = true;
    options.resizable = false;
    options.width = 540;
    options.height = 960;
    options.systemFont = false;
    std::string error;
    auto window = SdlWindowBackend::Create(options, error);
    if (!window)
        SKIP_OR_FAIL_WITHOUT_GL(error);
    std::shared_ptr<platform::sdl::ITextSource> text = platform::sdl::MakeFontAtlasTextSource(error);
    if (!text)
        FAIL() << "the screens' texts need the system font and the text package: " << error;
    window->SetTextSource(text);

    Launch game(*window, language);
    ASSERT_TRUE(game.Ok()) << game.Error();

    // The splash, faded in, its bar half-way to the mark it waits at.
    ASSERT_TRUE(game.StepUntil([] {
        SplashComponent* splash = SplashComponent::Instance();
        return splash && splash->sliderImage && splash->sliderImage->fillAmount() >= 0.5f;
    }));
    SplashComponent* splash = SplashComponent::Instance();
    ASSERT_TRUE(splash->Group());
    EXPECT_FLOAT_EQ(splash->Group()->alpha(), 1.0f);
    game.Check("splash_" + suffix);

    // The menu and the top bar over the level, once the splash and the cover have gone.
    ASSERT_TRUE(game.StepUntil([&] {
        GameComponent* run = GameEntry::Game.Get();
        return game.HasForm("MenuMainForm") && game.HasForm("ConstantForm") &&
               !game.HasForm("SceneChangeForm") && SplashComponent::Instance() == nullptr && run &&
               run->GetHand() != nullptr;
    }));
    game.Step(kSettleFrames);
    game.Check("menu_" + suffix);

    // The settings button: 84, -230 from the top left of the 720 x 1280 canvas, 0.75 on this screen.
    game.Tap(84 * 0.75f, 230 * 0.75f);
    ASSERT_TRUE(game.StepUntil([&] { return game.HasForm("SettingsForm"); }, 30));
    game.Step(kSettleFrames);
    EXPECT_FALSE(GameEntry::Game.Get()->IsGameStart())
        << "the tap opened the panel and did not start the run";
    game.Check("settings_" + suffix);
}

}  // namespace

TEST(GameScreensGolden, SplashMenuAndSettingsInEnglish) {
    CheckScreens("English", "en");
}

TEST(GameScreensGolden, SplashMenuAndSettingsInSimplifiedChinese) {
    CheckScreens("ChineseSimplified", "zh");
}
