// The camera looks of the procedures, the theme fog colours and the widening of the run's view on
// tall windows: the factor from the screen, and a desktop window resized to 9:19.5 widening every
// active virtual camera of the rig without compounding on a second resize; the third theme's scenery.
#include <cmath>

#include "engine/core/Log.h"
#include "engine/loop/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "game/run/AdaptationComponent.h"
#include "game/run/CameraRigComponent.h"
#include "game/run/SettleComponent.h"
#include "game/run/ThemeComponent.h"
#include "game/run/entities/Decorations.h"
#include "game/shell/Constant.h"
#include "game/shell/entity/EntityExtension.h"
#include "tests/game/procedures/GameFlowFixture.h"

using namespace frimble;
using namespace frimble::flowtest;

// Tests the screen factor as a plain function first, then on a booted game that the fixture has
// brought to the menu. The later tests drive the game through its components, the procedure change
// or the window size, step it where the effect needs frames, and read the outcome from shared
// objects: the main camera, the render settings, the rig's virtual cameras and the entity
// component. Lenses are compared by position in the list, so the same cameras must be active
// before and after a resize.
TEST(AdaptationFactor, FollowsTheSafeAreaShape) {
    struct Case {
        int width, height;
        float factor;
    };
    // The expected factor is the height at a width of 720, divided by 1280. For 1080 x 2340 the
    // scale is 720 / 1080, the height becomes 1560 and the factor 1.21875; for 1080 x 1440 it is
    // 960 / 1280 = 0.75. A width of zero has no scale and answers 1.
    const Case cases[] = {
        {1080, 1920, 1.0f},      // the design's shape
        {1080, 2340, 1.21875f},  // 9:19.5: 1560 / 1280
        {540, 1170, 1.21875f},   // the same shape on a desktop window
        {540, 960, 1.0f},        // the test window
        {1080, 1440, 0.75f},     // wider than the design
        {0, 960, 1.0f},          // no area to measure
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(AdaptationComponent::ComputeFixedArgs(c.width, c.height), c.factor)
            << c.width << " x " << c.height;
    // Halves round to the even neighbour: 2561 × 0.5 = 1280.5 becomes 1280, 2563 × 0.5 = 1281.5 becomes 1282.
    EXPECT_FLOAT_EQ(AdaptationComponent::ComputeFixedArgs(1440, 2561), 1.0f);
    // The two cases are needed together: rounding halves up would turn 1280.5 into 1281 and fail
    // the first, while cutting the fraction off would turn 1281.5 into 1281 and fail this one.
    EXPECT_FLOAT_EQ(AdaptationComponent::ComputeFixedArgs(1440, 2563), 1282.0f / 1280.0f);
}

class ScreenAdaptationTest : public GameFlowTest {
protected:
    // A fatal failure in SetUp keeps gtest from running the test body, so the tests may take the
    // menu and the camera rig for granted.
    void SetUp() override { ASSERT_TRUE(game->ReachMenu()); }
    static engine::Camera* MainCamera() { return GameEntry::CameraRig.Get()->MainCamera(); }
    // Takes a snapshot of the lens values in child order. Only direct children of the rig count,
    // and a camera under a switched-off parent is left out because the check is on the whole
    // hierarchy.
    static std::vector<float> ActiveLenses() {
        std::vector<float> lenses;
        engine::Transform& rig = GameEntry::CameraRig.Get()->transform();
        for (int i = 0; i < rig.childCount(); ++i)
            if (rig.GetChild(i)->gameObject().activeInHierarchy())
                if (auto* camera = rig.GetChild(i)->gameObject().GetComponent<engine::VirtualCamera>())
                    lenses.push_back(camera->fieldOfView);
        return lenses;
    }
};

TEST_F(ScreenAdaptationTest, TheMenuProcedureDrawsTheLoadingLookAndTheMainProcedureTheGameLook) {
    ThemeComponent* theme = GameEntry::Theme.Get();
    ASSERT_TRUE(theme);
    // The test hands the theme an object of its own as background, so that its active flag shows
    // what the procedures do to it.
    engine::GameObject& background = game->world->CreateGameObject("Background");
    theme->bg = &background;
    EXPECT_EQ(MainCamera()->clearFlags, engine::CameraClear::Sky)
        << "the menu is shown by the main procedure";

    // The next level passes through the menu procedure.
    SettleComponent::ChangeGameToMenuFromMain();
    // Waiting stops at the first step that reports the menu procedure, since the main procedure
    // follows and puts the other look back.
    ASSERT_TRUE(game->StepUntil([&] { return game->Procedure() == "ProcedureMenu"; }));
    EXPECT_EQ(MainCamera()->clearFlags, engine::CameraClear::SolidColor);
    const engine::Color black{0, 0, 0, 1};
    EXPECT_EQ(MainCamera()->backgroundColor, black);
    EXPECT_FALSE(background.activeSelf());

    ASSERT_TRUE(game->ReachMenu());
    EXPECT_EQ(MainCamera()->clearFlags, engine::CameraClear::Sky);
    EXPECT_TRUE(background.activeSelf());
}

TEST_F(ScreenAdaptationTest, EachThemeHasItsFogColourAndAnUnknownThemeChangesNothing) {
    ThemeComponent* theme = GameEntry::Theme.Get();
    ASSERT_TRUE(theme);
    auto& render = game->world->Service<engine::RenderSettings>();
    theme->SetTheme2();
    // The tolerance of 0.0001 is far below one colour step of 1 / 255, about 0.0039, so a channel
    // that is off by one still fails.
    EXPECT_NEAR(render.fogColor.r, 0xBD / 255.0f, 1e-4f);
    EXPECT_NEAR(render.fogColor.b, 1.0f, 1e-4f);
    theme->SetTheme1();
    EXPECT_NEAR(render.fogColor.r, 0x70 / 255.0f, 1e-4f);
    EXPECT_NEAR(render.fogColor.g, 0xD6 / 255.0f, 1e-4f);
    // Themes 1 and 3 share the red value 0x70. Setting theme 2 in between moves red to 0xBD, so
    // the check after theme 3 cannot pass on what theme 1 left behind.
    theme->SetTheme2();
    theme->SetTheme3();
    EXPECT_NEAR(render.fogColor.r, 0x70 / 255.0f, 1e-4f);

    // The level's theme is 0: no theme of that number.
    const engine::Color before = render.fogColor;
    engine::Log::Capture log;
    EXPECT_EQ(theme->GetCurrentTheme(), 0);
    theme->SetTheme();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "THEME"));
    EXPECT_EQ(render.fogColor, before);
}

TEST_F(ScreenAdaptationTest, ADesktopWindowResizedToNineByNineteenAndAHalfWidensTheView) {
    AdaptationComponent* adaptation = GameEntry::Adaptation.Get();
    ASSERT_TRUE(adaptation);
    EXPECT_TRUE(adaptation->active) << "the framework scene turns the adaptation on";
    EXPECT_FLOAT_EQ(adaptation->GetFixedArgs(), 1.0f) << "540 x 960 is the design's shape";
    const std::vector<float> before = ActiveLenses();
    // With no active camera the loops below would compare nothing and pass.
    ASSERT_FALSE(before.empty());

    game->window.Resize(540, 1170);
    game->Step(2);
    EXPECT_FLOAT_EQ(adaptation->GetFixedArgs(), 1.21875f);
    std::vector<float> wide = ActiveLenses();
    ASSERT_EQ(wide.size(), before.size());
    // The factor multiplies the lens itself: one of 60 becomes 73.125.
    for (size_t i = 0; i < wide.size(); ++i)
        EXPECT_NEAR(wide[i], before[i] * 1.21875f, 1e-3f) << "camera " << i;

    // Back to the design's shape: the lenses go back, they do not compound.
    game->window.Resize(540, 960);
    // If the factor were applied to the widened lens instead of the original, a factor of 1 would
    // leave 73.125 standing where 60 is expected.
    game->Step(2);
    std::vector<float> back = ActiveLenses();
    for (size_t i = 0; i < back.size(); ++i)
        EXPECT_NEAR(back[i], before[i], 1e-3f) << "camera " << i;
}

TEST_F(ScreenAdaptationTest, WithTheAdaptationOffTheFactorIsOneWhateverTheScreen) {
    AdaptationComponent* adaptation = GameEntry::Adaptation.Get();
    adaptation->active = false;
    game->window.Resize(540, 1170);
    game->Step(2);
    // The measured factor goes on following the window while the component is off; only
    // GetFixedArgs looks at the active flag and answers 1.
    EXPECT_FLOAT_EQ(adaptation->FixedArgs(), 1.21875f);
    EXPECT_FLOAT_EQ(adaptation->GetFixedArgs(), 1.0f);
}

TEST_F(ScreenAdaptationTest, TheThirdThemeShowsItsSceneryAtTheBasePointWithANewId) {
    ThemeComponent* theme = GameEntry::Theme.Get();
    framework::EntityComponent* entities = GameEntry::Entity.Get();
    ASSERT_TRUE(theme && entities);
    // The serial ids count down: the scenery takes the one after this.
    const int before = EntityExtension::GenerateSerialId(*entities);
    engine::Log::Capture log;
    theme->SetTheme3();
    EXPECT_NEAR(game->world->Service<engine::RenderSettings>().fogColor.g, 0xD6 / 255.0f, 1e-4f);
    // If the call above returned -5, the scenery gets -6. This holds only while nothing else draws
    // a serial id between that call and SetTheme3.
    const int id = before - 1;
    ASSERT_TRUE(game->StepUntil([&] { return entities->HasEntity(id); }, 30));
    // The cast gives null when the entity runs on other logic, and the fatal assertions stop the
    // test before anything is read through a null pointer.
    auto* scenery = dynamic_cast<Decorations*>(entities->GetEntity(id)->Logic());
    ASSERT_NE(scenery, nullptr);
    ASSERT_NE(scenery->Data(), nullptr);
    EXPECT_EQ(scenery->Data()->TypeId(), 60001);
    EXPECT_EQ(scenery->transform().position(), Constant::BasePoint::Base);
    // The capture covers the loading of the scenery as well, so a warning during it fails the test
    // even when the entity appears.
    for (const auto& [level, line] : log.lines())
        EXPECT_LT(level, engine::LogLevel::Warning) << line;
}
