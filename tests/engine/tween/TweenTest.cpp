/*
 * Starts tweens on transforms and on a float property, steps the world and checks the values at
 * each stage. The Do functions register a tween with the world's TweenManager and return a
 * TweenHandle, which can be asked for its state, killed or given a completion callback. Each world
 * step advances the running tweens by scaled time and writes to their targets. Steps of 0.25 s are
 * exact in binary, so many results can be compared without a tolerance.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/loop/World.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

// A component with a float property, standing in for a canvas group's alpha.
class Fader : public Behaviour {
public:
    Fader() { SetFrameMessages(0); }
    float alpha = 1.0f;
};

class TweenTest : public ::testing::Test {
protected:
    Transform& Make(const char* name, Vector3 position = {}) {
        Transform& t = world.CreateGameObject(name).transform();
        t.set_position(position);
        return t;
    }
    World world;
};

TEST_F(TweenTest, LinearMoveHitsExactValuesAtEachStepAndCompletes) {
    // Going from 1 to 11 in four quarter steps adds 2.5 each time.
    Transform& t = Make("a", {1, 2, 3});
    int completions = 0;
    TweenHandle h = DoMoveX(t, 11, 1.0f, Ease::Linear).OnComplete([&] { ++completions; });
    EXPECT_TRUE(h.IsActive());
    const float expected[] = {3.5f, 6.0f, 8.5f, 11.0f};
    for (float x : expected) {
        // Checked before each step, the last included, so the callback must run in the very step
        // that reaches the target and not earlier.
        EXPECT_EQ(completions, 0);
        world.Step(0.25f);
        EXPECT_FLOAT_EQ(t.position().x, x);
        EXPECT_EQ(t.position().y, 2.0f);  // a one-axis tween leaves the others alone
        EXPECT_EQ(t.position().z, 3.0f);
    }
    EXPECT_FALSE(h.IsActive());
    EXPECT_TRUE(h.IsComplete());
    EXPECT_EQ(completions, 1);
    // One step too many: a finished tween neither writes again nor repeats its callback.
    world.Step(0.25f);
    EXPECT_EQ(t.position().x, 11.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, EndsOnTheFrameItsDurationIsReachedDespiteRounding) {
    // 30 frames of 1/60 s add up to a hair under 0.5 s in single precision.
    Transform& t = Make("a");
    TweenHandle h = DoLocalMoveZ(t, 4, 0.5f, Ease::Linear);
    for (int i = 0; i < 29; ++i)
        world.Step(1.0f / 60.0f);
    EXPECT_TRUE(h.IsActive());
    world.Step(1.0f / 60.0f);
    EXPECT_TRUE(h.IsComplete());
    // Compared exactly, because the last write must be the target itself and not an interpolated
    // value close to it.
    EXPECT_EQ(t.localPosition().z, 4.0f);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    Transform& t = Make("a");
    DoMoveY(t, 4, 1.0f);
    world.Step(0.25f);
    world.Step(0.25f);
    EXPECT_FLOAT_EQ(t.position().y, 4.0f * 0.75f);  // OutQuad(0.5) = 0.75
}

TEST_F(TweenTest, LaterStartedTweenDecidesASharedAxis) {
    // Up for 0.5 s; after 0.25 s a second tween takes the same axis down in 0.25 s. Both run until
    // the end, the later one writes last and lands exactly on its target.
    Transform& t = Make("a");
    TweenHandle up = DoMoveY(t, 5, 0.5f, Ease::Linear);
    world.Step(0.25f);
    EXPECT_FLOAT_EQ(t.position().y, 2.5f);
    // Takes its start from where the axis stands now, 2.5, and not from where the first tween
    // began.
    TweenHandle down = DoMoveY(t, 0, 0.25f, Ease::Linear);
    world.Step(0.125f);
    EXPECT_TRUE(up.IsActive());
    EXPECT_FLOAT_EQ(t.position().y, 1.25f);  // halfway from 2.5 down to 0, not the up tween's 3.75
    world.Step(0.125f);
    EXPECT_FALSE(up.IsActive());
    EXPECT_FALSE(down.IsActive());
    EXPECT_EQ(t.position().y, 0.0f);
}

TEST_F(TweenTest, TweensOnDifferentAxesOfOneTransformCombine) {
    Transform& t = Make("a");
    DoMoveX(t, 2, 0.5f, Ease::Linear);
    DoMoveZ(t, 4, 1.0f, Ease::Linear);
    // Scale starts at 1, so halfway to 3 it is 2.
    DoScale(t, 3.0f, 0.5f, Ease::Linear);
    world.Step(0.25f);
    EXPECT_EQ(t.position(), Vector3(1, 0, 1));
    EXPECT_EQ(t.localScale(), Vector3(2, 2, 2));
    world.Step(0.25f);
    // At 0.75 s the x tween has been over for a step and stays at 2, while z is at three quarters
    // of 4.
    world.Step(0.25f);
    EXPECT_EQ(t.position(), Vector3(2, 0, 3));
    // Shorter than one step: the overshoot is cut off at the target 1.5, and y and z keep the 3 of
    // the earlier tween.
    DoScaleX(t, 1.5f, 0.2f, Ease::Linear);
    world.Step(0.25f);
    EXPECT_EQ(t.localScale(), Vector3(1.5f, 3, 3));
}

TEST_F(TweenTest, KillStopsEveryTweenOfItsTargetOnly) {
    Transform& a = Make("a");
    Transform& b = Make("b");
    bool completed = false;
    TweenHandle ax = DoMoveX(a, 4, 1.0f, Ease::Linear).OnComplete([&] { completed = true; });
    TweenHandle as = DoScale(a, 2.0f, 1.0f, Ease::Linear);
    TweenHandle bx = DoMoveX(b, 4, 1.0f, Ease::Linear);
    world.Step(0.25f);
    // Returns how many tweens it ended: the move and the scale of a, but not the move of b.
    EXPECT_EQ(DoKill(a), 2);
    world.Step(0.25f);
    EXPECT_EQ(a.position().x, 1.0f);  // stays where the kill found it
    EXPECT_EQ(a.localScale().x, 1.25f);
    EXPECT_FALSE(ax.IsActive());
    // A plain kill leaves a tween neither active nor complete, and its callback is not called.
    EXPECT_FALSE(ax.IsComplete());
    EXPECT_FALSE(as.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_TRUE(bx.IsActive());
    EXPECT_EQ(b.position().x, 2.0f);
    EXPECT_EQ(DoKill(a), 0);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEnd) {
    Transform& a = Make("a");
    bool completed = false;
    TweenHandle h = DoLocalMove(a, {1, 2, 3}, 1.0f).OnComplete([&] { completed = true; });
    world.Step(0.25f);
    // With true the tween goes from wherever it is straight to its target and runs its callback,
    // all inside this call and without another step.
    h.Kill(true);
    EXPECT_EQ(a.localPosition(), Vector3(1, 2, 3));
    EXPECT_TRUE(h.IsComplete());
    EXPECT_TRUE(completed);
}

TEST_F(TweenTest, DurationZeroAppliesInsideTheCall) {
    Transform& t = Make("a");
    Fader& f = t.gameObject().AddComponent<Fader>();
    f.alpha = 0.3f;
    TweenHandle move = DoLocalMoveY(t, 7, 0.0f);
    EXPECT_EQ(t.localPosition().y, 7.0f);
    EXPECT_TRUE(move.IsComplete());
    EXPECT_FALSE(move.IsActive());
    bool called = false;
    // The tween is already over, so a callback attached now runs at once; otherwise it would never
    // be called.
    move.OnComplete([&] { called = true; });
    EXPECT_TRUE(called);
    DoFloat(
        f, [](Fader& x) { return x.alpha; }, [](Fader& x, float v) { x.alpha = v; }, 1.0f, 0.0f);
    EXPECT_EQ(f.alpha, 1.0f);
    // Neither tween with zero duration is left behind in the manager.
    EXPECT_EQ(world.Service<TweenManager>().activeCount(), 0u);
}

TEST_F(TweenTest, TimeScaleZeroFreezesTweens) {
    Transform& t = Make("a");
    TweenHandle h = DoMoveX(t, 1, 0.5f, Ease::Linear);
    world.Step(0.25f);
    world.time().timeScale = 0.0f;
    // Ten steps would be 2.5 s unscaled, far beyond the duration of 0.5.
    for (int i = 0; i < 10; ++i)
        world.Step(0.25f);
    EXPECT_FLOAT_EQ(t.position().x, 0.5f);
    EXPECT_TRUE(h.IsActive());
    world.time().timeScale = 1.0f;
    world.Step(0.25f);
    EXPECT_TRUE(h.IsComplete());
}

TEST_F(TweenTest, DestroyedTargetEndsItsTweensSilently) {
    GameObject& go = world.CreateGameObject("a");
    Fader& f = go.AddComponent<Fader>();
    bool completed = false;
    TweenHandle move = DoMoveX(go.transform(), 1, 1.0f).OnComplete([&] { completed = true; });
    // This tween targets the component and the other one the transform; destroying the object must
    // end both, without a write or a callback.
    TweenHandle fade = DoFloat(
        f, [](Fader& x) { return x.alpha; }, [](Fader& x, float v) { x.alpha = v; }, 0.0f, 1.0f);
    world.Step(0.25f);
    world.Destroy(go);
    world.Step(0.25f);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(move.IsComplete());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_EQ(world.Service<TweenManager>().activeCount(), 0u);
}

TEST_F(TweenTest, FloatTweenFadesItsProperty) {
    GameObject& go = world.CreateGameObject("a");
    Fader& f = go.AddComponent<Fader>();
    auto get = [](Fader& x) { return x.alpha; };
    auto set = [](Fader& x, float v) { x.alpha = v; };
    DoFloat(f, get, set, 0.0f, 1.0f, Ease::Linear);
    world.Step(0.25f);
    EXPECT_FLOAT_EQ(f.alpha, 0.75f);
    // A second fade started without a kill takes over from where the first stands.
    DoFloat(f, get, set, 1.0f, 0.25f, Ease::Linear);
    // Both tweens run in this step. The first writes 0.5, then the second, which goes from 0.75 to
    // 1 in 0.25 s, writes 1 over it.
    world.Step(0.25f);
    EXPECT_EQ(f.alpha, 1.0f);
    EXPECT_EQ(DoKill(f), 1);  // the first one still ran
}

TEST_F(TweenTest, RotationTurnsTheFullAngle) {
    Transform& t = Make("a");
    // -360 describes the same orientation as the start, so interpolating between the two
    // orientations would not move at all. The angle itself has to be tweened: a quarter of the way
    // is -90, read back as 270.
    TweenHandle h = DoLocalRotate(t, {0, 0, -360}, 1.0f, Ease::Linear);
    world.Step(0.25f);
    EXPECT_NEAR(t.localEulerAngles().z, 270.0f, 1e-3f);
    world.Step(0.25f);
    EXPECT_NEAR(t.localEulerAngles().z, 180.0f, 1e-3f);
    world.Step(0.25f);
    EXPECT_NEAR(t.localEulerAngles().z, 90.0f, 1e-3f);
    world.Step(0.25f);
    EXPECT_TRUE(h.IsComplete());
    // Compared as an angle between rotations, since the z value could read as 0 or as just under
    // 360.
    EXPECT_NEAR(Quaternion::Angle(t.localRotation(), Quaternion::Identity()), 0.0f, 1e-2f);

    t.set_localEulerAngles({0, 0, 30});
    // Turns relative to the current 30 degrees: a quarter gives 30 - 90 = -60, read back as 300.
    DoLocalRotateBy(t, {0, 0, -360}, 1.0f, Ease::Linear);
    world.Step(0.25f);
    EXPECT_NEAR(t.localEulerAngles().z, 300.0f, 1e-3f);
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweens) {
    Transform& t = Make("a");
    TweenHandle second;
    DoMoveX(t, 1, 0.25f, Ease::Linear).OnComplete([&] {
        // Killing comes before starting, as DoKill would also end a new tween on the same
        // transform. Both calls happen while the manager is in the middle of its advance.
        DoKill(t);
        second = DoMoveX(t, 0, 0.5f, Ease::Linear);
    });
    world.Step(0.25f);
    EXPECT_EQ(t.position().x, 1.0f);  // a tween started from a callback waits for the next advance
    EXPECT_TRUE(second.IsActive());
    world.Step(0.25f);
    EXPECT_FLOAT_EQ(t.position().x, 0.5f);
    // A setter that kills its own tween.
    Fader& f = t.gameObject().AddComponent<Fader>();
    TweenHandle self;
    // The setter refers to self, which is assigned only when DoFloat returns. With a duration
    // above zero the setter first runs in a later step, when the handle is filled.
    self = DoFloat(
        f, [](Fader& x) { return x.alpha; },
        [&self](Fader& x, float v) {
            // Written before the kill, so the 0.75 of this one step remains.
            x.alpha = v;
            self.Kill();
        },
        0.0f, 1.0f, Ease::Linear);
    world.Step(0.25f);
    EXPECT_FALSE(self.IsActive());
    EXPECT_FLOAT_EQ(f.alpha, 0.75f);
}

TEST(TweenLifetimeTest, HandleOutlivesTheWorld) {
    // Declared outside the world's scope, so it is still usable after the world and its tweens are
    // gone.
    TweenHandle h;
    {
        World world;
        h = DoMoveX(world.CreateGameObject("a").transform(), 1, 1.0f);
        world.Step(0.25f);
        EXPECT_TRUE(h.IsActive());
    }
    EXPECT_FALSE(h.IsActive());
    EXPECT_FALSE(h.IsComplete());
    // On a handle whose tween no longer exists these calls have no effect and must not touch the
    // destroyed world.
    h.Kill();
    h.SetEase(Ease::Linear);
}

}  // namespace
