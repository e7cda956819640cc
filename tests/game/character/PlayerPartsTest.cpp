/*
 * Exercises the parts of a shown player character one by one, from movement, lens and clips to
 * ragdoll, heading, effects and swipe listening. Each test makes a fresh CharacterFixture, asserts
 * the player and the part it needs, then acts through the player, the part itself or simulated
 * touches, and reads the outcome at once or after a set number of frames. Sixty frames count as
 * one second, which turns speeds and durations into the step counts used here. Tests about running
 * have to start the run first, because a shown character stands idle.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/BodyMask.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Log.h"
#include "engine/gesture/OnScreenJoystick.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "framework/entity/EntityComponent.h"
#include "framework/event/EventComponent.h"
#include "game/run/CameraRigComponent.h"
#include "game/run/CameraType.h"
#include "game/run/GestureSwipeComponent.h"
#include "game/run/JoystickComponent.h"
#include "game/run/character/CharacterClipPlayer.h"
#include "game/run/character/CharacterRagdoll.h"
#include "game/run/character/PlayerCamera.h"
#include "game/run/entities/CameraPoint.h"
#include "game/run/entities/Effect.h"
#include "game/shell/GameEntry.h"
#include "game/shell/entity/EntityExtension.h"
#include "tests/game/character/CharacterFixture.h"

namespace frimble {
namespace {

using charactertest::CharacterFixture;

// Gives an empty string when there is no current state or the state has no clip, so a comparison
// with a clip name fails cleanly instead of reading through null.
std::string PlayingClip(const engine::ClipPlayer& player) {
    const engine::ClipState* state = player.currentState();
    return state && state->clip() ? state->clip()->name() : "";
}

TEST(PlayerPartsTest, RunningGoesForwardAtEighteenUnitsASecondAndIdleStands) {
    CharacterFixture f({0, 0, 5});
    ASSERT_TRUE(f.player);
    f.scene.Step(30);
    EXPECT_EQ(f.Position(), (engine::Vector3{0, 0, 5})) << "idle: no forward speed";
    // A drag of 30 to the right, which would steer a running character.
    f.scene.Run().TouchDown({270, 300});
    f.scene.Step();
    f.scene.Run().TouchMove({300, 300});
    f.scene.Step();
    EXPECT_EQ(f.Velocity(), engine::Vector3::Zero()) << "idle: the touch moves nothing";

    f.player->Play();
    // Two steps let the run begin before z is sampled, so the 60 steps that follow measure one
    // full second at 18 units a second.
    f.scene.Step(2);
    const float z = f.Position().z;
    f.scene.Step(60);
    EXPECT_NEAR(f.Position().z - z, 18.0f, 0.05f) << "the body is moved by the velocity the movement writes";
}

TEST(PlayerPartsTest, TheLaneHoldsTheCharacterAndLetsItSteerBackIn) {
    CharacterFixture f({-3.6f, 0, 5});
    ASSERT_TRUE(f.player);
    ASSERT_TRUE(f.StartRunning());
    auto& run = f.scene.Run();
    run.TouchDown({270, 300});
    f.scene.Step();
    // Left, from beyond the border: put back on it, with no sideways speed.
    f.player->CachedTransform().set_position({-3.6f, 0, f.Position().z});
    // From 270 to 260 is a movement of -10, which points out of the lane; the border cancels the
    // sideways speed but leaves the forward speed at 18.
    run.TouchMove({260, 300});
    f.scene.Step();
    EXPECT_FLOAT_EQ(f.Position().x, -3.5f);
    EXPECT_EQ(f.Velocity().x, 0.0f);
    EXPECT_EQ(f.Velocity().z, 18.0f);
    // Right, from there: back into the lane at 1.2 x the touch movement.
    f.player->CachedTransform().set_position({-3.6f, 0, f.Position().z});
    // Back from 260 to 270 is +10, and 10 x 1.2 gives the sideways speed of 12 expected below.
    run.TouchMove({270, 300});
    f.scene.Step();
    EXPECT_FLOAT_EQ(f.Position().x, -3.5f);
    EXPECT_FLOAT_EQ(f.Velocity().x, 12.0f);
    // A velocity written in one step shows in the position after the next: x is still -3.5 above
    // although the speed is already 12.
    f.scene.Step();
    EXPECT_GT(f.Position().x, -3.5f);
    run.TouchUp({270, 300});
}

TEST(PlayerPartsTest, TheLensEasesBackToNinetyAndWidensForADash) {
    CharacterFixture f;
    ASSERT_TRUE(f.player);
    PlayerCamera* lens = f.Data().Camera();
    ASSERT_NE(lens, nullptr);
    engine::VirtualCamera* camera = GameEntry::CameraRig.Get()->GetCamera(CameraType::MainDefault);
    ASSERT_EQ(lens->Camera(), camera) << "the rig's main camera";

    // A routine takes its first step as it starts, then one a frame.
    camera->fieldOfView = 100;
    lens->SetDashEndFov();
    // Frame 0 is read before any step and expects 99.5, since the start has already taken off 0.5.
    // The limit of 90 is reached at frame 19, and the frames after it check that the lens stops
    // there.
    for (int frame = 0; frame <= 24; ++frame) {
        EXPECT_FLOAT_EQ(camera->fieldOfView, std::max(90.0f, 99.5f - 0.5f * frame)) << frame;
        f.scene.Step();
    }
    camera->fieldOfView = 85;
    lens->SetDashEndFov();
    f.scene.Step(5);
    EXPECT_EQ(camera->fieldOfView, 85.0f) << "a narrower lens is left alone";

    camera->fieldOfView = 90;
    lens->SetDashFov();
    // From 90 the first step gives 91 and frame 18 gives 109; frames 19 to 22 check that the lens
    // widens no further.
    for (int frame = 0; frame <= 22; ++frame) {
        EXPECT_FLOAT_EQ(camera->fieldOfView, std::min(109.0f, 91.0f + frame)) << frame;
        f.scene.Step();
    }
    // Easing back stops the dash.
    lens->SetDashEndFov();
    // At 0.5 a step, with one taken at the start, the lens would be near 107 here; the test asks
    // just that it has left 109.
    f.scene.Step(3);
    EXPECT_LT(camera->fieldOfView, 109.0f);
}

TEST(PlayerPartsTest, OneShotClipsHandBackAndMissingClipsAreNotPlayed) {
    CharacterFixture f;
    ASSERT_TRUE(f.player);
    CharacterClipPlayer* clips = f.Data().ClipPlayer();
    ASSERT_NE(clips, nullptr);
    engine::ClipPlayer* player = clips->clipComponent.Get();
    ASSERT_NE(player, nullptr);
    f.scene.Step(2);
    EXPECT_EQ(PlayingClip(*player), "Idle");

    f.player->Fire({1, 2, 30});
    // Read before any step: the target is stored by the call itself, while the clip is looked at a
    // frame later.
    EXPECT_EQ(f.player->FireTargetPos(), (engine::Vector3{1, 2, 30}));
    f.scene.Step();
    EXPECT_EQ(PlayingClip(*player), "Fire");
    f.scene.Step(30);
    EXPECT_EQ(PlayingClip(*player), "Idle") << "fire hands back to idle as it ends";

    clips->PlayCrash();
    f.scene.Step();
    EXPECT_EQ(PlayingClip(*player), "Crash");
    // The crash clip hands back to Run although Play was never called in this test, unlike the
    // fire clip, which returned to Idle.
    f.scene.Step(40);
    EXPECT_EQ(PlayingClip(*player), "Run") << "crash hands back to run";

    engine::Log::Capture log;
    // With these entries emptied, both play calls have to leave the current clip running and log
    // nothing.
    clips->failed = {};
    clips->fire = {};
    clips->PlayFailed();
    clips->PlayFire();
    f.scene.Step();
    EXPECT_EQ(PlayingClip(*player), "Run");
    // The message is evaluated when the check fails, and then there is at least one line, so
    // front() is valid.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().second;
}

TEST(PlayerPartsTest, TheMoveMixerBlendsByItsParameterAndTheMaskGoesOnLayerOne) {
    CharacterFixture f;
    ASSERT_TRUE(f.player);
    CharacterClipPlayer* clips = f.Data().ClipPlayer();
    ASSERT_NE(clips, nullptr);
    engine::ClipPlayer* player = clips->clipComponent.Get();
    // The mask has to be set before Init, which puts it on layer 1. Naming Hips/Chest takes in
    // what lies below it, such as ArmL, but not the neighbouring branch with LegL.
    clips->avatarMask = std::make_shared<engine::BodyMask>(std::vector<std::string>{"Hips/Chest"});
    clips->Init(player);
    ASSERT_NE(player->GetLayer(1).mask(), nullptr);
    EXPECT_TRUE(player->GetLayer(1).mask()->Includes("Hips/Chest/ArmL"));
    EXPECT_FALSE(player->GetLayer(1).mask()->Includes("Hips/LegL"));

    clips->SetMoveMixerParam(0.5f);  // nothing is playing yet: no effect, no harm
    // Idle sits at 0 and run at 1, so a parameter between them blends the two. The children are
    // filled in before PlayMove, which plays the mixer from them.
    clips->moveMixer.children = {{clips->idle.clip, 0}, {clips->run.clip, 1}};
    clips->PlayMove();
    f.scene.Step();
    ASSERT_TRUE(player->currentState() && player->currentState()->isMixer());
    clips->SetMoveMixerParam(0.75f);
    // The parameter arrives without a step, because the mixer is now the current state.
    EXPECT_FLOAT_EQ(player->currentState()->parameter(), 0.75f);
}

TEST(PlayerPartsTest, TheRagdollLetsTheModelFallAndGivesItBackToItsClips) {
    CharacterFixture f({0, 0, 10});
    ASSERT_TRUE(f.player);
    CharacterRagdoll* ragdoll = f.Data().Ragdoll();
    ASSERT_NE(ragdoll, nullptr);
    engine::Transform* model = ragdoll->model.Get();
    ASSERT_NE(model, nullptr);
    const auto bodies = model->gameObject().GetComponentsInChildren<engine::Rigidbody>(true);
    ASSERT_GE(bodies.size(), 5u) << "torso, head and limbs";
    engine::Transform* head = model->Find("Hips/Chest/Head");
    ASSERT_NE(head, nullptr);
    // Measured while the clips still hold the model up, as the height the fall is compared with.
    const float standing = head->position().y;

    ragdoll->ActiveRagdoll();
    // The two drivers of the model are exchanged: the clips stop posing it and its bodies, no
    // longer kinematic, are left to physics. InactiveRagdoll has to undo both halves.
    EXPECT_FALSE(ragdoll->clipComponent->enabled());
    for (const engine::Rigidbody* body : bodies)
        EXPECT_FALSE(body->isKinematic()) << body->gameObject().name();
    f.scene.Step(20);
    EXPECT_LT(model->Find("Hips/Chest/Head/Face")->position().y, standing) << "the head falls";

    ragdoll->InactiveRagdoll();
    EXPECT_TRUE(ragdoll->clipComponent->enabled());
    for (const engine::Rigidbody* body : bodies)
        EXPECT_TRUE(body->isKinematic()) << body->gameObject().name();
}

TEST(PlayerPartsTest, TheWeaponPointIsShownAndHidden) {
    CharacterFixture f;
    ASSERT_TRUE(f.player);
    // The bullet point is itself the object that ShowWeapon and HideWeapon switch on and off, and
    // it starts hidden.
    engine::Transform* weapon = f.Data().BulletPoint();
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(weapon->gameObject().name(), "wuqi");
    EXPECT_FALSE(weapon->gameObject().activeSelf());
    f.player->ShowWeapon();
    EXPECT_TRUE(weapon->gameObject().activeSelf());
    f.player->HideWeapon();
    EXPECT_FALSE(weapon->gameObject().activeSelf());
}

TEST(PlayerPartsTest, TheHeadingFollowsTheJoystickOutsideItsDeadZone) {
    CharacterFixture f;
    ASSERT_TRUE(f.player);
    JoystickComponent* joystick = GameEntry::Joystick.Get();
    ASSERT_NE(joystick, nullptr);
    auto& stick = f.scene.Run().World().CreateGameObject("Stick").AddComponent<engine::OnScreenJoystick>();
    PlayerMove* move = f.Data().Move();
    ASSERT_NE(move, nullptr);

    // The handler is called directly, so the stick needs no real touch. RefreshTargetQua then
    // takes the heading over from the joystick, and the player reports it.
    joystick->OnJoystickExecuted(stick, {1, 0});
    move->RefreshTargetQua();
    const engine::Quaternion right = joystick->GetPlayerLookOfWorld();
    EXPECT_EQ(f.player->GetRotateTargetQua(), right);
    // Rules out that the two headings are equal merely because neither was ever set.
    EXPECT_NE(right, engine::Quaternion::Identity());
    // At rest the heading stays where the stick last pointed.
    joystick->OnJoystickExecuted(stick, {0, 0});
    move->RefreshTargetQua();
    EXPECT_EQ(f.player->GetRotateTargetQua(), right);
}

TEST(PlayerPartsTest, TheFirstEffectSequencePlaysJustAfterTheShow) {
    CharacterFixture f;
    ASSERT_TRUE(f.player);
    engine::Transform* hips = f.player->CachedTransform().Find("Model/Hips");
    ASSERT_NE(hips, nullptr);
    float largest = 0;
    // The punch is short and its peak may fall on any frame, so the largest scale over half a
    // second is kept rather than one sample.
    for (int frame = 0; frame < 30; ++frame) {
        largest = std::max(largest, hips->localScale().x);
        f.scene.Step();
    }
    EXPECT_GT(largest, 1.02f) << "the hello punch";
    EXPECT_NEAR(hips->localScale().x, 1.0f, 1e-3f) << "and back";
}

TEST(PlayerPartsTest, ACameraPointFollowsTheCharacterAndPickupsShowTheirEffect) {
    CharacterFixture f({1, 0, 12});
    ASSERT_TRUE(f.player);
    framework::EntityComponent* entities = GameEntry::Entity.Get();
    // Serial ids count down. This call uses one up, so the camera point gets before - 1 and the
    // effect before - 2, as long as nothing else draws an id in between.
    const int before = EntityExtension::GenerateSerialId(*entities);
    f.player->ShowCameraPoint();
    f.scene.Step(2);
    framework::Entity* point = entities->GetEntity(before - 1);
    ASSERT_NE(point, nullptr);
    auto* camera = dynamic_cast<CameraPoint*>(point->Logic());
    ASSERT_NE(camera, nullptr);
    // The character is idle and still at z = 12, so the point is expected at 8.33.
    EXPECT_NEAR(camera->CachedTransform().position().z, 12 - 3.67f, 1e-3f) << "behind the character";

    f.Data().Trigger()->ShowGetPropEffect(50002, {0, 1, 15});
    f.scene.Step(2);
    framework::Entity* effect = entities->GetEntity(before - 2);
    ASSERT_NE(effect, nullptr);
    EXPECT_NE(dynamic_cast<Effect*>(effect->Logic()), nullptr);
    EXPECT_EQ(effect->Logic()->CachedTransform().position(), (engine::Vector3{0, 1, 15}));
    // Together with the 2 steps above this makes 187, just past the 180 frames of 3 s.
    f.scene.Step(185);
    EXPECT_FALSE(entities->HasEntity(before - 2)) << "gone after its 3 s";
}

// The skill part listens for swipes only while the character is shown: once it is hidden a swipe
// reaches nothing of it (the part may be gone with the show's data).
TEST(PlayerPartsTest, AHiddenCharacterNoLongerListensForSwipes) {
    CharacterFixture f;
    ASSERT_TRUE(f.player);
    framework::EventComponent* events = GameEntry::Event.Get();
    ASSERT_NE(events, nullptr);
    PlayerSkill* skill = f.Data().Skill();
    ASSERT_NE(skill, nullptr);
    const int swipeEnd = GestureSwipeEndEventArgs::EventId();
    EXPECT_TRUE(events->Check(swipeEnd, skill, &PlayerSkill::OnGestureSwipeEnd));
    // Others may listen for the same event, so the count is kept as a baseline and the hide is
    // expected to lower it by exactly one.
    const size_t listening = events->Count(swipeEnd);
    // Fire queues the event, and the steps that follow deliver it.
    events->Fire(nullptr, GestureSwipeEndEventArgs::Create(90));
    f.scene.Step(2);  // heard while shown, and nothing happens

    GameEntry::Entity.Get()->HideEntity(f.player->Id());
    f.scene.Step(2);
    // The count is compared instead of asking again with `skill`, a pointer that may no longer be
    // valid after the hide.
    EXPECT_EQ(events->Count(swipeEnd), listening - 1);
    events->Fire(nullptr, GestureSwipeEndEventArgs::Create(0));
    f.scene.Step(2);
    EXPECT_EQ(events->QueuedCount(), 0u) << "delivered, to nobody of the character";
}

}  // namespace
}  // namespace frimble
