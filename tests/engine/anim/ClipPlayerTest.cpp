/*
 * Plays clips on a small model and reads the resulting transforms after steps of the world. Ramp
 * builds straight-line clips, so the expected value at any moment is simple arithmetic on the
 * elapsed time. The steps are 0.25 seconds, which floats hold exactly, so fades and clip ends fall
 * on exact frames. The fixture shares one world, a root with a player, and a child named "Arm"
 * that clips address by path.
 */
#include <gtest/gtest.h>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Log.h"
#include "engine/loop/World.h"

using namespace engine;

namespace {

// Equal from and to values give a constant clip, handy for telling which clip wins a blend. An
// empty path animates the player's own object.
std::shared_ptr<AnimationClip> Ramp(const char* name, const char* path, const char* property, float from,
                                    float to, float seconds, bool loop = false) {
    auto clip = std::make_shared<AnimationClip>(name);
    clip->SetCurve(path, property, AnimationCurve::Linear(0, from, seconds, to));
    clip->set_loop(loop);
    return clip;
}

class ClipPlayerTest : public ::testing::Test {
protected:
    ClipPlayerTest() : root(world.CreateGameObject("model")), arm(root.CreateChild("Arm")) {
        player = &root.AddComponent<ClipPlayer>();
        // The step has zero length so that no clip time passes before a test begins.
        world.Step(0.0f);  // the player starts
    }
    // Declared first because root and arm are initialised from it, and members are built in
    // declaration order.
    World world;
    GameObject& root;
    GameObject& arm;
    ClipPlayer* player;
};

TEST_F(ClipPlayerTest, CutPlaysTheClipAndReportsItsEndOnce) {
    auto rise = Ramp("rise", "Arm", "localPosition.y", 0, 2, 1.0f);
    int ends = 0;
    ClipState* state = player->Play(rise);
    ASSERT_TRUE(state);
    state->SetOnEnd([&] { ++ends; });
    EXPECT_TRUE(player->IsPlaying());
    world.Step(0.25f);
    // A quarter of the way from 0 to 2 is 0.5.
    EXPECT_FLOAT_EQ(arm.transform().localPosition().y, 0.5f);
    world.Step(0.25f);
    world.Step(0.25f);
    // Three steps make 0.75 seconds, still short of the end. The fourth reaches 1.0 exactly and
    // fires the callback.
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(player->IsDone());
    world.Step(0.25f);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(player->IsDone());
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FLOAT_EQ(arm.transform().localPosition().y, 2.0f);
    // The finished clip holds its last value, and further frames must not report the end again.
    world.Step(0.25f);
    EXPECT_EQ(ends, 1);
    // Playing a finished clip again starts it over.
    player->Play(rise);
    world.Step(0.25f);
    EXPECT_FLOAT_EQ(arm.transform().localPosition().y, 0.5f);
}

TEST_F(ClipPlayerTest, TransitionCrossFadesFromTheCurrentClip) {
    auto low = Ramp("low", "Arm", "localPosition.x", 0, 0, 1.0f, true);
    auto high = Ramp("high", "Arm", "localPosition.x", 4, 4, 1.0f, true);
    player->Play(low);
    world.Step(0.25f);
    EXPECT_EQ(arm.transform().localPosition().x, 0.0f);
    ClipTransition toHigh{high, 0.5f};
    ClipState* h = player->Play(toHigh);
    world.Step(0.25f);
    // 0.25 of a 0.5 second fade gives weight 0.5, so x is 0 * 0.5 + 4 * 0.5 = 2.
    EXPECT_FLOAT_EQ(h->weight(), 0.5f);
    EXPECT_FLOAT_EQ(arm.transform().localPosition().x, 2.0f);  // halfway through the fade
    world.Step(0.25f);
    EXPECT_FLOAT_EQ(arm.transform().localPosition().x, 4.0f);
    EXPECT_EQ(player->currentState(), h);
    // The faded-out state stopped and waits at its start.
    for (const auto& s : player->GetLayer(0).states()) {
        // Every state other than the current one must have let go completely, or it would still
        // pull on the pose.
        if (s.get() != h) {
            EXPECT_EQ(s->weight(), 0.0f);
        }
    }
}

TEST_F(ClipPlayerTest, FadeModesDecideWhetherAPlayingClipRestarts) {
    auto walk = Ramp("walk", "", "localPosition.z", 0, 10, 1.0f);
    player->Play(walk);
    world.Step(0.25f);
    // The clip stands at 0.25 seconds. Going on brings it to 0.5 and z to 5, whereas a restart
    // would give 2.5 after the next step.
    player->Play(walk, 0.0f, FadeMode::FixedSpeed);
    world.Step(0.25f);
    EXPECT_FLOAT_EQ(root.transform().localPosition().z, 5.0f);  // went on
    player->Play(walk, 0.0f, FadeMode::FromStart);
    world.Step(0.25f);
    EXPECT_FLOAT_EQ(root.transform().localPosition().z, 2.5f);  // started over
}

TEST_F(ClipPlayerTest, EndCallbackMayPlayTheNextClip) {
    auto fire = Ramp("fire", "Arm", "localScale.x", 1, 2, 0.5f);
    auto idle = Ramp("idle", "Arm", "localScale.x", 1, 1, 1.0f, true);
    // The callback calls Play while the player is still advancing its states, so the player has to
    // tolerate a change of current clip in the middle of its own update.
    player->Play(fire, 0.05f, FadeMode::FixedSpeed)->SetOnEnd([&] { player->Play(idle, 0.0f); });
    world.Step(0.25f);
    // Fire lasts 0.5 seconds and therefore ends in this step, which makes idle current before Step
    // returns.
    world.Step(0.25f);
    EXPECT_EQ(player->currentState()->clip(), idle.get());
    world.Step(0.25f);
    // The new clip takes over without a fade, so nothing of fire's final scale of 2 may remain.
    EXPECT_EQ(arm.transform().localScale().x, 1.0f);
}

TEST_F(ClipPlayerTest, EulerChannelsKeepTheAxesTheyDoNotAnimate) {
    arm.transform().set_localEulerAngles({30, 0, 0});
    auto spin = Ramp("spin", "Arm", "localEulerAngles.z", 0, 180, 1.0f);
    player->Play(spin);
    world.Step(0.25f);
    world.Step(0.25f);
    Vector3 e = arm.transform().localEulerAngles();
    // The clip drives only z, which reaches 180 * 0.5 = 90. The 30 degrees on x were set
    // beforehand and must survive the write.
    EXPECT_NEAR(e.x, 30.0f, 1e-3f);
    EXPECT_NEAR(e.z, 90.0f, 1e-3f);
}

TEST_F(ClipPlayerTest, ActiveChannelAndMissingTargets) {
    auto blink = std::make_shared<AnimationClip>("blink");
    // The infinite tangent holds 1 until 0.5 seconds and then drops to 0, so the object switches
    // off at a definite moment instead of fading through fractions.
    AnimationCurve off({{0, 1, 0, INFINITY}, {0.5f, 0, 0, 0}});
    blink->SetCurve("Arm", "active", off);
    blink->SetCurve("Leg", "localPosition.x", AnimationCurve::Linear(0, 0, 1, 1));
    blink->SetCurve("Arm", "glow", AnimationCurve::Linear(0, 0, 1, 1));
    Log::Capture capture;
    player->Play(blink);
    // The warnings are there before any step, so targets are looked up within Play. Channels that
    // find none are left out while the others still run.
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Leg"));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "glow"));
    world.Step(0.25f);
    EXPECT_TRUE(arm.activeSelf());
    world.Step(0.25f);
    EXPECT_FALSE(arm.activeSelf());
    // The typed empty pointer picks the overload that takes a clip.
    EXPECT_EQ(player->Play(std::shared_ptr<const AnimationClip>{}), nullptr);
    EXPECT_EQ(player->Play(ClipTransition{}), nullptr);
    EXPECT_FALSE(ClipTransition{}.HasClip());
}

TEST_F(ClipPlayerTest, RegisteredBindersAnimateOtherProperties) {
    struct Glow : Behaviour {
        Glow() { SetFrameMessages(0); }
        float intensity = 0.25f;
    };
    Glow& glow = arm.AddComponent<Glow>();
    // The binder is registered under "glow" but receives the whole property name. It answers false
    // for a property or object it does not handle, and otherwise fills in how to read and write
    // the value.
    AnimationBindings::Register("glow", [](Transform& t, std::string_view property, AnimatedProperty& out) {
        Glow* g = t.gameObject().GetComponent<Glow>();
        if (!g || property != "glow.intensity")
            return false;
        // Holding the component weakly lets the player notice that it is gone, which the end of
        // this test relies on.
        out.target = WeakRef<Object>(g);
        out.write = [](Object& o, float v) { static_cast<Glow&>(o).intensity = v; };
        out.read = [](Object& o) { return static_cast<Glow&>(o).intensity; };
        return true;
    });
    auto pulse = Ramp("pulse", "Arm", "glow.intensity", 1, 3, 1.0f);
    // Fading in from nothing starts from the property's own value.
    player->Play(pulse, 0.5f);
    world.Step(0.25f);
    // Halfway through the fade the clip is at 1 + 2 * 0.25 = 1.5, so the blend is 0.125 + 0.75 =
    // 0.875.
    EXPECT_FLOAT_EQ(glow.intensity, 0.25f * 0.5f + 1.5f * 0.5f);
    world.Step(0.25f);
    EXPECT_FLOAT_EQ(glow.intensity, 2.0f);
    // The registry is reached through static calls and does not belong to this world, so the entry
    // is taken out by hand.
    AnimationBindings::Unregister("glow");
    // The target going away stops the writes and nothing breaks.
    world.Destroy(glow);
    // The component was destroyed outside a frame and is already gone, so glow must not be read
    // from here on.
    world.Step(0.25f);
}

TEST_F(ClipPlayerTest, MaskedLayerOverridesOnlyItsParts) {
    GameObject& leg = root.CreateChild("Leg");
    auto base = std::make_shared<AnimationClip>("base");
    base->SetCurve("Arm", "localPosition.x", AnimationCurve::Constant(0, 1, 1));
    base->SetCurve("Leg", "localPosition.x", AnimationCurve::Constant(0, 1, 1));
    base->set_loop(true);
    auto wave = std::make_shared<AnimationClip>("wave");
    wave->SetCurve("Arm", "localPosition.x", AnimationCurve::Constant(0, 1, 5));
    wave->SetCurve("Leg", "localPosition.x", AnimationCurve::Constant(0, 1, 5));
    wave->set_loop(true);
    player->Play(base);
    AnimationLayer& upper = player->GetLayer(1);
    // The mask limits this layer to "Arm", so the Leg curve in wave has no effect and the leg
    // keeps the base layer's 1.
    upper.SetMask(std::make_shared<BodyMask>(std::vector<std::string>{"Arm"}));
    upper.Play(wave);
    world.Step(0.25f);
    EXPECT_EQ(arm.transform().localPosition().x, 5.0f);
    EXPECT_EQ(leg.transform().localPosition().x, 1.0f);
    upper.set_weight(0.5f);
    world.Step(0.25f);
    // At half weight the upper layer mixes with the one below: 1 * 0.5 + 5 * 0.5 = 3.
    EXPECT_EQ(arm.transform().localPosition().x, 3.0f);
}

TEST_F(ClipPlayerTest, LinearMixerBlendsByItsParameter) {
    LinearMixerTransition move;
    // The children are listed with the higher threshold first, so the mixer cannot rely on the
    // given order.
    move.children = {{Ramp("fast", "", "localPosition.x", 10, 10, 1.0f, true), 1.0f},
                     {Ramp("still", "", "localPosition.x", 0, 0, 1.0f, true), 0.0f}};
    move.fadeDuration = 0;
    ClipState* state = player->Play(move);
    ASSERT_TRUE(state);
    EXPECT_TRUE(state->isMixer());
    state->set_parameter(0.25f);
    world.Step(0.25f);
    // A parameter of 0.25 lies a quarter of the way between thresholds 0 and 1, so x is 10 * 0.25
    // = 2.5.
    EXPECT_FLOAT_EQ(root.transform().localPosition().x, 2.5f);
    // Beyond the last threshold the blend stays with the last child instead of extrapolating to
    // 20.
    state->set_parameter(2.0f);
    world.Step(0.25f);
    EXPECT_FLOAT_EQ(root.transform().localPosition().x, 10.0f);
    EXPECT_EQ(player->Play(move), state);  // the same transition finds the same state
}

TEST_F(ClipPlayerTest, DisabledPlayerFreezesAndScaledTimeDrivesIt) {
    auto rise = Ramp("rise", "", "localPosition.y", 0, 1, 1.0f);
    player->Play(rise);
    world.Step(0.25f);
    player->set_enabled(false);
    world.Step(0.25f);
    EXPECT_FLOAT_EQ(root.transform().localPosition().y, 0.25f);
    player->set_enabled(true);
    world.time().timeScale = 0;
    world.Step(0.25f);
    EXPECT_FLOAT_EQ(root.transform().localPosition().y, 0.25f);
    world.time().timeScale = 1;
    world.Step(0.25f);
    // Of the four steps only the first and last count. Time spent disabled or at time scale 0 is
    // not caught up later.
    EXPECT_FLOAT_EQ(root.transform().localPosition().y, 0.5f);
}

}  // namespace
