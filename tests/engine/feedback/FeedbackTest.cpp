/*
 * Plays feedback sequences on an object in a small world and checks that scale and position return
 * to rest after finishing, stopping, disabling or replaying. Time moves only through World::Step
 * with a fixed frame, so durations turn into exact frame counts, such as 30 for half a second. The
 * fixture's object rests at scale 2 and away from the origin, so a reset to default values would
 * not pass for a return to rest.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/feedback/FeedbackSequence.h"
#include "engine/feedback/TransformFeedbacks.h"
#include "engine/loop/World.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

class FeedbackTest : public ::testing::Test {
protected:
    // The world is declared before the object reference and so is constructed first, which this
    // initialiser relies on.
    FeedbackTest() : object(world.CreateGameObject("Cone")) {
        object.transform().set_localScale({2, 2, 2});
        object.transform().set_localPosition({1, 0, 5});
        sequence = &object.AddComponent<FeedbackSequence>();
    }
    // Runs frames until the sequence stops (at most `limit`); returns how many ran.
    int RunOut(int limit = 600) {
        // Reaching the limit ends the loop without a failure, so callers compare the returned
        // count.
        int frames = 0;
        while (sequence->IsPlaying() && frames < limit) {
            world.Step(kFrame);
            ++frames;
        }
        return frames;
    }
    ScalePunchFeedback& Punch(float seconds = 0.5f) {
        auto& punch = sequence->Add<ScalePunchFeedback>();
        punch.duration = seconds;
        punch.punch = {0.5f, 0.5f, 0.5f};
        return punch;
    }

    World world;
    GameObject& object;
    FeedbackSequence* sequence;
};

TEST_F(FeedbackTest, PunchSwellsThenComesBackToRest) {
    Punch(0.5f);
    sequence->PlayFeedbacks();
    EXPECT_TRUE(sequence->IsPlaying());
    float largest = 0;
    int frames = 0;
    // Steps by hand instead of calling RunOut, because the peak has to be sampled after each
    // frame.
    while (sequence->IsPlaying() && frames < 600) {
        world.Step(kFrame);
        ++frames;
        largest = std::max(largest, object.transform().localScale().x);
    }
    EXPECT_EQ(frames, 30);     // 0.5 s of 1/60 s frames
    EXPECT_GT(largest, 2.3f);  // it really punched
    ExpectNear(object.transform().localScale(), {2, 2, 2});
    // One frame past the end shows that a finished punch no longer writes to the scale.
    world.Step(kFrame);
    ExpectNear(object.transform().localScale(), {2, 2, 2});
}

TEST_F(FeedbackTest, StopLeavesEverythingAtRestAndPlayingStartsOver) {
    Punch(0.5f);
    auto& shake = sequence->Add<PositionShakeFeedback>();
    shake.duration = 0.5f;
    sequence->PlayFeedbacks();
    for (int i = 0; i < 7; ++i)
        world.Step(kFrame);
    // Makes sure the punch is under way, or the restart below would prove nothing.
    EXPECT_NE(object.transform().localScale(), Vector3(2, 2, 2));
    // Playing again in mid-punch restarts from rest instead of taking the swollen scale for it.
    sequence->PlayFeedbacks();
    // If the restart had taken the swollen scale as rest, the stop below would put back that scale
    // instead of 2.
    for (int i = 0; i < 7; ++i)
        world.Step(kFrame);
    sequence->StopFeedbacks();
    // No step runs between the stop and these checks: rest is restored within the call itself.
    EXPECT_FALSE(sequence->IsPlaying());
    ExpectNear(object.transform().localScale(), {2, 2, 2});
    ExpectNear(object.transform().localPosition(), {1, 0, 5});
    world.Step(kFrame);
    ExpectNear(object.transform().localScale(), {2, 2, 2});

    // Disabling stops it too; a disabled sequence does not play.
    sequence->PlayFeedbacks();
    world.Step(kFrame);
    // Disabling also takes effect at once, before another frame runs.
    sequence->set_enabled(false);
    EXPECT_FALSE(sequence->IsPlaying());
    ExpectNear(object.transform().localScale(), {2, 2, 2});
    sequence->PlayFeedbacks();
    EXPECT_FALSE(sequence->IsPlaying());
}

TEST_F(FeedbackTest, ThePauseHoldsTheStepsAfterIt) {
    auto& pause = sequence->Add<PauseFeedback>();
    pause.duration = 0.25f;
    Punch(0.5f);
    sequence->PlayFeedbacks();
    for (int i = 0; i < 14; ++i) {  // 0.233 s
        world.Step(kFrame);
        EXPECT_EQ(object.transform().localScale(), Vector3(2, 2, 2)) << "frame " << i;
    }
    // Frame 15 reaches the 0.25 s of the pause, and frame 16 is clearly past it, so the check does
    // not depend on rounding at the boundary.
    world.Step(kFrame);
    world.Step(kFrame);  // 0.267 s: the punch has begun
    EXPECT_GT(object.transform().localScale().x, 2.0f);
    // 16 frames have already run, and 0.75 s is 45 frames, so 29 remain.
    EXPECT_EQ(RunOut() + 16, 45);  // the pause and then the punch: 0.75 s in all
    ExpectNear(object.transform().localScale(), {2, 2, 2});
}

TEST_F(FeedbackTest, IntensityScalesAndNoScaledTimeFreezes) {
    Punch(0.5f);
    sequence->PlayFeedbacks(object.transform().position(), 1);
    for (int i = 0; i < 5; ++i)
        world.Step(kFrame);
    // The offset from rest after 5 frames at intensity 1. The second run is measured after 5
    // frames too, at the same point of the curve, so only the intensity differs.
    float full = object.transform().localScale().x - 2;
    sequence->PlayFeedbacks(Vector3(3, 0, 0), 2);
    EXPECT_EQ(sequence->context().position, Vector3(3, 0, 0));
    for (int i = 0; i < 5; ++i)
        world.Step(kFrame);
    EXPECT_NEAR(object.transform().localScale().x - 2, 2 * full, 1e-4f);

    // With a time scale of 0 the steps still run but scaled time stands still, so the sequence
    // neither advances nor ends.
    world.time().timeScale = 0;
    Vector3 held = object.transform().localScale();
    for (int i = 0; i < 30; ++i)
        world.Step(kFrame);
    EXPECT_TRUE(sequence->IsPlaying());
    EXPECT_EQ(object.transform().localScale(), held);
    world.time().timeScale = 1;
    // 5 of the punch's 30 frames were used before the freeze, and the 30 frozen steps count for
    // nothing.
    EXPECT_EQ(RunOut(), 25);  // the replay began 5 frames before the freeze
    ExpectNear(object.transform().localScale(), {2, 2, 2});
}

TEST_F(FeedbackTest, AShakeLeavesNoTraceOnATargetThatMovesMeanwhile) {
    GameObject& hand = world.CreateGameObject("Hand");
    auto& shake = sequence->Add<PositionShakeFeedback>();
    shake.target = &hand.transform();
    shake.duration = 0.4f;
    shake.amplitude = {0.3f, 0.3f, 0.3f};
    sequence->PlayFeedbacks();
    bool shook = false;
    for (int i = 1; i <= 30; ++i) {
        // The sequence moves the hand first and the walk is added afterwards, so the shake has to
        // take back its own offset without overwriting the walk.
        world.Step(kFrame);
        // Something else walks the hand forward every frame.
        hand.transform().set_localPosition(hand.transform().localPosition() + Vector3(0, 0, 0.1f));
        // Taking off the distance walked so far leaves only the shake's offset, as the hand
        // started at the origin.
        Vector3 drift = hand.transform().localPosition() - Vector3(0, 0, 0.1f * i);
        shook = shook || drift.Magnitude() > 0.05f;
    }
    EXPECT_TRUE(shook);
    EXPECT_FALSE(sequence->IsPlaying());
    // The shake lasts 24 frames, so the last 6 are walking alone; 30 steps of 0.1 end at 3 with no
    // offset left over.
    ExpectNear(hand.transform().localPosition(), {0, 0, 3.0f}, 1e-4f);
    ExpectNear(object.transform().localPosition(), {1, 0, 5});  // its own object was not the target
}

TEST_F(FeedbackTest, ADestroyedTargetIsSkipped) {
    GameObject& other = world.CreateGameObject("Other");
    // The first punch acts on the other object, while the second has no target set and acts on the
    // sequence's own.
    Punch(0.5f).target = &other.transform();
    auto& own = sequence->Add<ScalePunchFeedback>();
    own.duration = 0.5f;
    sequence->PlayFeedbacks();
    world.Step(kFrame);
    // Destroyed after one frame, while the punch on it is still running.
    world.Destroy(other);
    world.Step(kFrame);
    // 2 frames have run, so 28 more make the full 30: losing one target neither ends the sequence
    // early nor holds it up.
    EXPECT_EQ(RunOut(), 28);
    ExpectNear(object.transform().localScale(), {2, 2, 2});
}

}  // namespace
