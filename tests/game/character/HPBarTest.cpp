/*
 * Steps a character scene frame by frame to check the life of an HP bar: shown, slid to its new
 * value, held, faded, returned to the pool and taken again for another owner. Each test builds its
 * own fixture, asserts the pointers it needs, then mixes ShowHPBar calls with scene steps and
 * reads the bar in between. Sixty steps count as one second, so an expectation depends on how many
 * steps came before it. Refused input and a scene loaded a second time are covered at the end.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "framework/entity/EntityComponent.h"
#include "framework/scene/SceneComponent.h"
#include "game/run/combat/HPBarComponent.h"
#include "game/run/combat/HPBarItem.h"
#include "game/shell/GameEntry.h"
#include "testing/game/PracticeTarget.h"
#include "tests/game/character/SceneFixture.h"

namespace frimble {
namespace {

using harness::PracticeTarget;

// The base fixture is built first, so `scene` is ready when these initialisers use it. The targets
// stand at the same depth, 3 units apart in x, which lets a test compare their bars as left and
// right.
struct BarFixture : charactertest::SceneFixture {
    HPBarComponent* bars = scene.HPBars();
    PracticeTarget* first = scene.ShowTarget(CampType::Enemy, 100, {-1.5f, 0, 8});
    PracticeTarget* second = scene.ShowTarget(CampType::Enemy, 100, {1.5f, 0, 8});

    // Steps until `bar` is back in the pool; the frames it took, or -1.
    int StepUntilPooled(const HPBarItem* bar, int frames) {
        // The check comes before the step, so 0 means the bar was pooled already. A failed search
        // has stepped frames + 1 times.
        for (int i = 0; i <= frames; ++i) {
            // A pooled bar has no owner, so this lookup is then made with null and must find
            // nothing. The inactive object is the second half of the condition.
            if (!bars->GetActiveHPBarItem(bar->Owner()) && !bar->gameObject().activeSelf())
                return i;
            scene.Step();
        }
        return -1;
    }
};

TEST(HPBarTest, ABarSlidesHoldsFadesAndGoesBackToThePool) {
    BarFixture f;
    ASSERT_TRUE(f.bars && f.first);
    f.bars->ShowHPBar(f.first, 1.0f, 0.4f);
    HPBarItem* bar = f.bars->GetActiveHPBarItem(f.first);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->gameObject().activeSelf());
    // The slide takes its first step as it starts.
    EXPECT_NEAR(bar->Value(), 1.0f, 0.05f);
    // 9 steps are 0.15 s, half of the 0.3 s slide.
    f.scene.Step(9);
    EXPECT_GT(bar->Value(), 0.4f);
    EXPECT_LT(bar->Value(), 1.0f) << "sliding";
    f.scene.Step(12);
    EXPECT_FLOAT_EQ(bar->Value(), 0.4f) << "slid in 0.3 s";
    EXPECT_FLOAT_EQ(bar->Alpha(), 1.0f) << "held";
    // This makes 51 steps, or 0.85 s: after the fade begins at 0.7 s and before it ends at about 1
    // s.
    f.scene.Step(30);
    EXPECT_LT(bar->Alpha(), 1.0f) << "fading after 0.7 s";
    const int frames = f.StepUntilPooled(bar, 30);
    EXPECT_NEAR(51 + frames, 60, 2) << "gone about 1 s after the show";
    EXPECT_EQ(bar->Owner(), nullptr);
    EXPECT_FLOAT_EQ(bar->Value(), 1.0f) << "reset for the next owner";
}

TEST(HPBarTest, ASecondShowForTheSameOwnerSlidesOnFromWhereTheBarIs) {
    BarFixture f;
    ASSERT_TRUE(f.bars && f.first);
    f.bars->ShowHPBar(f.first, 1.0f, 0.8f);
    HPBarItem* bar = f.bars->GetActiveHPBarItem(f.first);
    ASSERT_NE(bar, nullptr);
    // After 0.5 s the slide is over but the fade has not begun, so the second show meets a bar
    // that is still active.
    f.scene.Step(30);
    ASSERT_FLOAT_EQ(bar->Value(), 0.8f);
    f.bars->ShowHPBar(f.first, 1.0f, 0.5f);
    EXPECT_EQ(f.bars->GetActiveHPBarItem(f.first), bar);
    EXPECT_EQ(f.bars->ActiveHPBarItems().size(), 1u);
    EXPECT_LE(bar->Value(), 0.8f) << "the old 'from' is not jumped back to";
    EXPECT_GT(bar->Value(), 0.75f);
    EXPECT_FLOAT_EQ(bar->Alpha(), 1.0f);
    f.scene.Step(3);
    EXPECT_LT(bar->Value(), 0.8f);
    EXPECT_GT(bar->Value(), 0.5f);
    const int frames = f.StepUntilPooled(bar, 90);
    // Had the first show's timing gone on, the bar would be gone about 27 frames after these 3,
    // for a sum near 30 instead of 60.
    EXPECT_NEAR(3 + frames, 60, 2) << "faded 1 s after the second show";
}

TEST(HPBarTest, APooledBarServesTheNextOwnerWithThatOwnersValue) {
    BarFixture f;
    ASSERT_TRUE(f.bars && f.first && f.second);
    f.bars->ShowHPBar(f.first, 1.0f, 0.25f);
    HPBarItem* bar = f.bars->GetActiveHPBarItem(f.first);
    ASSERT_NE(bar, nullptr);
    ASSERT_GE(f.StepUntilPooled(bar, 90), 0);

    f.bars->ShowHPBar(f.second, 0.9f, 0.6f);
    HPBarItem* reused = f.bars->GetActiveHPBarItem(f.second);
    EXPECT_EQ(reused, bar) << "taken from the pool, not cloned again";
    EXPECT_EQ(reused->Owner(), f.second);
    // An even slide from 0.9 to 0.6 in 0.3 s moves about 0.017 a frame, so the tolerance leaves
    // room for the first step.
    EXPECT_NEAR(reused->Value(), 0.9f, 0.02f) << "from the new owner's value, not the last owner's";
    f.scene.Step(25);
    EXPECT_FLOAT_EQ(reused->Value(), 0.6f);
    EXPECT_EQ(f.bars->GetActiveHPBarItem(f.first), nullptr);

    // Two owners at once have a bar each.
    f.bars->ShowHPBar(f.first, 0.5f, 0.5f);
    HPBarItem* other = f.bars->GetActiveHPBarItem(f.first);
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, reused);
    // From and to are equal, so the slide has no distance to cover and the tolerance can be tiny.
    EXPECT_NEAR(other->Value(), 0.5f, 1e-6f);
}

TEST(HPBarTest, ABarFollowsItsOwnerAndStillFadesWhenTheOwnerIsHidden) {
    BarFixture f;
    ASSERT_TRUE(f.bars && f.first && f.second);
    f.bars->ShowHPBar(f.first, 1.0f, 0.5f);
    f.bars->ShowHPBar(f.second, 1.0f, 0.5f);
    HPBarItem* left = f.bars->GetActiveHPBarItem(f.first);
    HPBarItem* right = f.bars->GetActiveHPBarItem(f.second);
    ASSERT_TRUE(left && right);
    f.scene.Step();
    EXPECT_LT(left->transform().localPosition().x, right->transform().localPosition().x)
        << "each over its own target";

    // Taken before the hide, as the place where the bar has to stay.
    const engine::Vector3 before = left->transform().localPosition();
    GameEntry::Entity.Get()->HideEntity(*f.first);
    f.scene.Step(5);
    EXPECT_EQ(left->transform().localPosition(), before) << "an owner that is gone is not followed";
    EXPECT_GE(f.StepUntilPooled(left, 90), 0) << "but the bar still fades and goes back";
}

TEST(HPBarTest, MissingOwnersAndAMissingRootAreRefused) {
    BarFixture f;
    ASSERT_TRUE(f.bars);
    engine::Log::Capture log;
    f.bars->ShowHPBar(nullptr, 1, 0);
    EXPECT_TRUE(log.Contains("Entity is invalid."));
    EXPECT_TRUE(f.bars->ActiveHPBarItems().empty());
    HPBarItem& loose = f.scene.Run().World().CreateGameObject("Bar").AddComponent<HPBarItem>();
    EXPECT_TRUE(log.Contains("RectTransform is invalid."));
    loose.Init(nullptr, nullptr, 1, 0);
    EXPECT_TRUE(log.Contains("Owner is invalid."));

    auto& rootless = f.scene.Run().World().CreateGameObject("Bars").AddComponent<HPBarComponent>();
    f.scene.Step();
    EXPECT_TRUE(log.Contains("You must set HP bar instance root first."));
    rootless.ShowHPBar(f.first, 1, 0);
    EXPECT_TRUE(rootless.ActiveHPBarItems().empty());
}

TEST(HPBarTest, TheSceneCanBeLoadedAgainAndItsNewBarsHaveAPoolOfTheirOwn) {
    BarFixture f;
    ASSERT_TRUE(f.bars && f.first);
    f.bars->ShowHPBar(f.first, 1, 0.5f);
    framework::SceneComponent* scenes = GameEntry::Scene.Get();
    scenes->UnloadScene(harness::kCharacterSceneAsset);
    // Both conditions must hold before the load below: the old component is gone and the unload
    // has ended.
    ASSERT_TRUE(f.scene.Run().StepUntil(
        [&] { return !f.scene.HPBars() && !scenes->SceneIsUnloading(harness::kCharacterSceneAsset); }, 30));
    engine::Log::Capture log;
    ASSERT_TRUE(f.scene.LoadScene());
    f.scene.Step();
    // `f.bars` belonged to the unloaded scene, so the component has to be fetched again.
    HPBarComponent* again = f.scene.HPBars();
    ASSERT_NE(again, nullptr);
    again->ShowHPBar(f.first, 1, 0.5f);
    EXPECT_NE(again->GetActiveHPBarItem(f.first), nullptr);
    for (const auto& [level, line] : log.lines())
        EXPECT_LT(level, engine::LogLevel::Warning) << line;
}

}  // namespace
}  // namespace frimble
