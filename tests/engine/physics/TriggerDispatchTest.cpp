/*
 * Steps small worlds and checks which trigger messages arrive, in what order and in which step.
 * Recorders on the objects append lines to one log per test, and the tests change the scene
 * between steps and compare that log. A contact needs a trigger on at least one side and a body on
 * at least one side; its messages go to the collider's own object and also to the object holding
 * its body. Contacts are found and reported in the fixed step, so a change shows up only once the
 * next step has run. The Integration tests look at movement instead: velocity, gravity, frozen
 * axes and the kinematic flag.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/physics/PhysicsTestKit.h"

using namespace engine;
using namespace physics_test;
using Lines = std::vector<std::string>;

namespace {

TEST(TriggerDispatch, BodyCrossingStaticTriggerEntersAndExitsOnceInTheFixedStep) {
    World world;
    Lines log;
    std::vector<FramePhase> phases;
    GameObject& gate = MakeTrigger(world, "gate", {0, 0, 0});
    // Notes the frame phase at the moment of entry, so one entry in phases proves both that the
    // gate was entered once and that it happened in the fixed step.
    gate.AddComponent<Recorder>(log, [&](Collider&) { phases.push_back(world.phase()); });
    Rigidbody& body = MakeBody(world, "body", {0, 0, -3}, /*kinematic=*/false);
    body.gameObject().AddComponent<Recorder>(log);
    body.set_velocity({0, 0, 5});

    // These frames are shorter than the 0.02 s fixed step, so some of them run no step at all;
    // messages must neither repeat nor get lost in such frames.
    for (int frame = 0; frame < 120; ++frame)
        world.Step(1.0f / 60.0f);

    // Two seconds at 5 units per second carry the body from z = -3 to z = 7, well past the gate.
    EXPECT_NEAR(body.transform().position().z, 7.0f, 1e-3f);
    // Both sides carry a Recorder, so each entry and each exit gives two lines, the gate's before
    // the body's.
    EXPECT_EQ(log, (Lines{"gate enter body", "body enter gate", "gate exit body", "body exit gate"}));
    EXPECT_EQ(phases, (std::vector<FramePhase>{FramePhase::FixedStep}));
    // The exit must also drop the contact from the physics world, not just report it.
    EXPECT_EQ(world.Service<PhysicsWorld>().contactCount(), 0u);
}

// Three triggers on one spot, entered by one teleport of a kinematic body. The first trigger's
// handler changes the scene once; the table says what the later contacts of that step get, and
// what the next step brings once everything still there is switched on again.
struct MidDispatchCase {
    const char* name;
    // Runs inside the first trigger's enter message, while the later contacts of the same step are
    // still waiting to be delivered.
    std::function<void(World&, GameObject& body, GameObject& third)> firstHandler;
    Lines firstStep;
    Lines secondStep;  // after the test switches everything on again
};

class MidDispatch : public ::testing::TestWithParam<MidDispatchCase> {};

TEST_P(MidDispatch, LaterContactsSeeWhatEarlierOnesChanged) {
    const MidDispatchCase& c = GetParam();
    World world;
    Lines log;
    Rigidbody& body = MakeBody(world, "body", {0, 0, -10});
    // The table relies on contacts being delivered in the order t1, t2, t3, which is also the
    // order the triggers are created in. The acting handler must therefore sit on t1.
    GameObject& first = MakeTrigger(world, "t1", {0, 0, 0});
    MakeTrigger(world, "t2", {0, 0, 0}).AddComponent<Recorder>(log);
    GameObject& third = MakeTrigger(world, "t3", {0, 0, 0});
    third.AddComponent<Recorder>(log);
    // One case destroys the third object, after which the plain reference must not be used; the
    // weak reference tells whether it is still there.
    WeakRef<GameObject> thirdRef(&third);
    bool handled = false;
    // The flag limits the change to the first entry. When the body's collider was switched off, t1
    // is entered again in the second step, and a repeated change would once more keep t2 and t3
    // from being told.
    first.AddComponent<Recorder>(log, [&](Collider&) {
        if (!handled)
            c.firstHandler(world, body.gameObject(), third);
        handled = true;
    });
    // A step with the body still 10 units away, so that the later teleport is what brings the
    // contacts about.
    StepOnce(world);
    body.transform().set_position({0, 0, 0});
    StepOnce(world);
    EXPECT_EQ(log, c.firstStep);
    log.clear();
    // Switching on what was never off changes nothing, so the same lines serve every case,
    // including the one where the third object is gone.
    if (GameObject* t = thirdRef.Get()) {
        t->SetActive(true);
        t->GetComponent<Collider>()->set_enabled(true);
    }
    body.gameObject().GetComponent<Collider>()->set_enabled(true);
    StepOnce(world);
    EXPECT_EQ(log, c.secondStep);
}

// The second step reports only contacts that are new to it. With no change all three simply
// continue, so it is silent; a third trigger that was off during delivery was never entered and
// gets its message now; a destroyed one gets nothing.
INSTANTIATE_TEST_SUITE_P(
    Triggers, MidDispatch,
    ::testing::Values(MidDispatchCase{"NothingChanges",
                                      [](World&, GameObject&, GameObject&) {},
                                      {"t1 enter body", "t2 enter body", "t3 enter body"},
                                      {}},
                      MidDispatchCase{"DisablesALaterCollider",
                                      [](World&, GameObject&, GameObject& third) {
                                          third.GetComponent<Collider>()->set_enabled(false);
                                      },
                                      {"t1 enter body", "t2 enter body"},
                                      {"t3 enter body"}},
                      MidDispatchCase{"DeactivatesALaterObject",
                                      [](World&, GameObject&, GameObject& third) { third.SetActive(false); },
                                      {"t1 enter body", "t2 enter body"},
                                      {"t3 enter body"}},
                      MidDispatchCase{
                          "DestroysALaterObject",
                          [](World& world, GameObject&, GameObject& third) { world.Destroy(third); },
                          {"t1 enter body", "t2 enter body"},
                          {}},
                      MidDispatchCase{"DisablesTheBodysCollider",
                                      [](World&, GameObject& body, GameObject&) {
                                          // The body's collider is part of all three contacts.
                                          // Switching it off ends even the t1 contact already
                                          // reported, without an exit line, so the next step
                                          // enters all three afresh.
                                          body.GetComponent<Collider>()->set_enabled(false);
                                      },
                                      {"t1 enter body"},
                                      {"t1 enter body", "t2 enter body", "t3 enter body"}}),
    [](const ::testing::TestParamInfo<MidDispatchCase>& info) { return std::string(info.param.name); });

// The contacts of a step are settled before the first message goes out. Moving the body away in
// t1's handler does not cancel t2 and t3, but their handlers already read the new position.
TEST(TriggerDispatch, ContactsStillArriveAfterAnEarlierOneMovedTheBodyAndSeeTheMove) {
    World world;
    Lines log;
    Rigidbody& body = MakeBody(world, "body", {0, 0, -10});
    std::vector<float> seenZ;
    // Reads the position at delivery time, not at the time the contact was found.
    auto watch = [&](Collider&) { seenZ.push_back(body.transform().position().z); };
    MakeTrigger(world, "t1", {0, 0, 0}).AddComponent<Recorder>(log, [&](Collider&) {
        body.transform().set_position({0, 0, 50});
    });
    MakeTrigger(world, "t2", {0, 0, 0}).AddComponent<Recorder>(log, watch);
    MakeTrigger(world, "t3", {0, 0, 0}).AddComponent<Recorder>(log, watch);
    body.transform().set_position({0, 0, 0});
    StepOnce(world);
    EXPECT_EQ(log, (Lines{"t1 enter body", "t2 enter body", "t3 enter body"}));
    // Two entries, from t2 and t3; t1's handler moves the body and records nothing.
    EXPECT_EQ(seenZ, (std::vector<float>{50, 50}));
    log.clear();
    StepOnce(world);
    // Only the next step finds the body 50 units away and ends all three contacts, in the same
    // order.
    EXPECT_EQ(log, (Lines{"t1 exit body", "t2 exit body", "t3 exit body"}));
}

TEST(TriggerDispatch, SwitchedOffColliderEndsSilentlyAndEntersAgainWhenSwitchedOn) {
    World world;
    Lines log;
    GameObject& gate = MakeTrigger(world, "gate", {0, 0, 0});
    gate.AddComponent<Recorder>(log);
    // The body has no Recorder, so the log holds the gate's side alone.
    MakeBody(world, "body", {0, 0, 0});
    StepOnce(world);
    EXPECT_EQ(log, (Lines{"gate enter body"}));
    gate.GetComponent<Collider>()->set_enabled(false);
    // A step with the collider off. The contact ends here, and the log compared below shows no
    // exit line between the two entries.
    StepOnce(world);
    gate.GetComponent<Collider>()->set_enabled(true);
    StepOnce(world);
    EXPECT_EQ(log, (Lines{"gate enter body", "gate enter body"}));
    // Off and on again between two steps: still a new contact.
    gate.SetActive(false);
    // When the step runs, the gate is as active as it was at the last one, so comparing the two
    // states would miss the change. The switching off itself has to end the contact.
    gate.SetActive(true);
    StepOnce(world);
    EXPECT_EQ(log.size(), 3u);
    EXPECT_EQ(log.back(), "gate enter body");
}

TEST(TriggerDispatch, LayerMatrixKeepsIgnoredLayersApart) {
    World world;
    Lines log;
    PhysicsWorld& physics = world.Service<PhysicsWorld>();
    GameObject& gate = MakeTrigger(world, "gate", {0, 0, 0});
    gate.set_layer(9);
    gate.AddComponent<Recorder>(log);
    Rigidbody& body = MakeBody(world, "body", {0, 0, 0});
    body.gameObject().set_layer(8);
    MakeTrigger(world, "other", {0, 0, 0}).AddComponent<Recorder>(log);  // layer 0 still meets 8

    // Set as (8, 9) and asked as (9, 8): the order of the two layers makes no difference, and
    // other pairs such as (8, 8) stay as they were.
    physics.IgnoreLayerCollision(8, 9);
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(9, 8));
    EXPECT_FALSE(physics.GetIgnoreLayerCollision(8, 8));
    StepOnce(world);
    EXPECT_EQ(log, (Lines{"other enter body"}));
    // Passing false lets the layers meet again. Nothing has moved, yet the next step must enter
    // the overlap that was ignored until now.
    physics.IgnoreLayerCollision(9, 8, false);
    StepOnce(world);
    EXPECT_EQ(log, (Lines{"other enter body", "gate enter body"}));

    Log::Capture capture;
    // Layers run from 0 to 31, so 32 is the first number outside and must be logged as an error.
    physics.IgnoreLayerCollision(8, 32);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "0..31"));
}

TEST(TriggerDispatch, CompoundBodyDeliversToTheColliderObjectAndTheBodyObject) {
    World world;
    Lines log;
    GameObject& hand = world.CreateGameObject("hand");
    auto& body = hand.AddComponent<Rigidbody>();
    body.set_isKinematic(true);
    hand.AddComponent<Recorder>(log);
    GameObject& palm = hand.CreateChild("palm");
    palm.transform().set_localPosition({0, 0, 2});
    palm.AddComponent<SphereCollider>().set_isTrigger(true);
    palm.AddComponent<Recorder>(log);
    // A second collider of the same body overlapping the first: they never touch each other.
    GameObject& finger = palm.CreateChild("finger");
    finger.AddComponent<BoxCollider>();
    // The body sits on the hand, one level above the palm and two above the finger; both colliders
    // must find it by climbing through their parents.
    EXPECT_EQ(palm.GetComponent<Collider>()->attachedRigidbody(), &body);
    EXPECT_EQ(finger.GetComponent<Collider>()->attachedRigidbody(), &body);

    GameObject& pickup = world.CreateGameObject("pickup");
    pickup.transform().set_position({0, 0, 10});
    pickup.AddComponent<BoxCollider>();  // solid: the hand's trigger is enough
    pickup.AddComponent<Recorder>(log);
    // The finger has no offset from the palm, so a trigger and a solid collider overlap here and a
    // body is present. The log stays empty only because both belong to the same body.
    StepOnce(world);
    EXPECT_TRUE(log.empty());

    hand.transform().set_position({0, 0, 8});  // the palm, 2 ahead, now overlaps the pickup
    StepOnce(world);
    // The hand side is told twice, first the palm that holds the collider, then the hand that
    // holds the body. The pickup is told once, about the palm's collider. The finger overlaps the
    // pickup too, but both are solid, so that pair adds nothing.
    EXPECT_EQ(log, (Lines{"palm enter pickup", "hand enter pickup", "pickup enter palm"}));
}

TEST(TriggerDispatch, NoContactWithoutABodyOrWithoutATrigger) {
    World world;
    Lines log;
    MakeTrigger(world, "a", {0, 0, 0}).AddComponent<Recorder>(log);
    GameObject& b = MakeTrigger(world, "b", {0, 0, 5});
    b.AddComponent<Recorder>(log);
    // Two solid bodies through each other.
    MakeBody(world, "c", {0, 0, 20}).gameObject().AddComponent<Recorder>(log);
    // This pair has bodies but no trigger, while a and b are triggers without a body; each pair
    // lacks one of the two conditions.
    MakeBody(world, "d", {0, 0, 20}).gameObject().AddComponent<Recorder>(log);
    StepOnce(world);
    b.transform().set_position({0, 0, 0.2f});  // static trigger moved onto another static trigger
    StepOnce(world);
    EXPECT_TRUE(log.empty());
    // A contact must not be kept silently either, so the count is checked besides the log.
    EXPECT_EQ(world.Service<PhysicsWorld>().contactCount(), 0u);
}

TEST(TriggerDispatch, StaticColliderThatMovesOrGrowsIsSeenAtItsNewPlace) {
    World world;
    Lines log;
    // The body's sphere covers z from -0.5 to 0.5; the distances below are chosen against that.
    MakeBody(world, "body", {0, 0, 0});
    GameObject& gate = MakeTrigger(world, "gate", {0, 0, 30});
    gate.AddComponent<Recorder>(log);
    // Centred at -30 and 40 long, it covers z from -50 to -10 and ends well short of the body.
    GameObject& wall = MakeTrigger(world, "wall", {0, 0, -30}, {1, 1, 40});  // long along z
    wall.AddComponent<Recorder>(log);
    StepOnce(world);
    EXPECT_TRUE(log.empty());
    gate.transform().set_position({0, 0, 0.5f});
    StepOnce(world);
    EXPECT_EQ(log, (Lines{"gate enter body"}));
    // Growing keeps the centre at -30: half of 59.2 is 29.6, which brings the near face to -0.4,
    // just inside the sphere that begins at -0.5. The transform is untouched, so the size change
    // alone must be noticed.
    wall.GetComponent<BoxCollider>()->set_size({1, 1, 59.2f});
    StepOnce(world);
    EXPECT_EQ(log, (Lines{"gate enter body", "wall enter body"}));
    // A segment of road brought back from the pool: only its root is moved.
    GameObject& segment = world.CreateGameObject("segment");
    segment.transform().set_position({0, 0, 200});
    GameObject& hole = segment.CreateChild("hole");
    hole.transform().set_localPosition({0, 0, 5});
    AddBox(hole);
    hole.AddComponent<Recorder>(log);
    StepOnce(world);
    // The hole's own local position stays 5, and -5 + 5 puts it at z = 0, on the body. The move
    // has to be noticed through the parent.
    segment.transform().set_position({0, 0, -5});
    StepOnce(world);
    EXPECT_EQ(log, (Lines{"gate enter body", "wall enter body", "hole enter body"}));
}

TEST(TriggerDispatch, BodyAddedLaterTakesItsCollidersAlong) {
    World world;
    Lines log;
    MakeTrigger(world, "gate", {0, 0, 0}).AddComponent<Recorder>(log);
    GameObject& cart = world.CreateGameObject("cart");
    GameObject& seat = cart.CreateChild("seat");
    seat.AddComponent<SphereCollider>();
    StepOnce(world);
    EXPECT_TRUE(log.empty());  // two colliders without a body
    // The seat's collider has already been through a step as a static one. A body added to its
    // parent must take it over without the collider being touched.
    cart.AddComponent<Rigidbody>().set_isKinematic(true);
    StepOnce(world);
    EXPECT_EQ(log, (Lines{"gate enter seat"}));
    // Destroys the component only; the cart, the seat and its collider remain. Unlike a
    // switched-off collider, this ends the contact with an exit message.
    world.Destroy(*cart.GetComponent<Rigidbody>());
    StepOnce(world);
    // Without its body the seat is static again: the pair no longer counts, both still live.
    EXPECT_EQ(log, (Lines{"gate enter seat", "gate exit seat"}));
}

TEST(TriggerDispatch, TimeScaleZeroRunsNoStep) {
    World world;
    Lines log;
    MakeTrigger(world, "gate", {0, 0, 0}).AddComponent<Recorder>(log);
    Rigidbody& body = MakeBody(world, "body", {0, 0, -5}, /*kinematic=*/false);
    body.set_velocity({0, 0, 10});
    world.time().timeScale = 0;
    // The body is placed right on the gate while time stands still, so only the lack of a step
    // keeps the log empty.
    body.transform().set_position({0, 0, 0});
    for (int i = 0; i < 30; ++i)
        world.Step(1.0f / 60.0f);
    EXPECT_TRUE(log.empty());
    // With a velocity of 10 any step would have moved the body by 0.2, so it must still be exactly
    // where it was put.
    EXPECT_EQ(body.transform().position().z, 0.0f);
    world.time().timeScale = 1;
    StepOnce(world);
    EXPECT_EQ(log, (Lines{"gate enter body"}));
}

TEST(Integration, DynamicBodiesFallAndFreezeWhileKinematicOnesStay) {
    World world;
    Rigidbody& falling = MakeBody(world, "falling", {0, 10, 0}, false);
    falling.set_useGravity(true);
    // All three bodies start on the same spot. Their solid spheres do not push each other, so each
    // path can be worked out on its own.
    Rigidbody& sliding = MakeBody(world, "sliding", {0, 10, 0}, false);
    sliding.set_useGravity(true);
    sliding.set_constraints(kFreezePositionY);
    sliding.set_velocity({1, 0, 0});
    Rigidbody& kinematic = MakeBody(world, "kinematic", {0, 10, 0}, true);
    // Gravity and velocity are both set on the kinematic body to show that neither moves it.
    kinematic.set_useGravity(true);
    kinematic.set_velocity({5, 5, 5});
    for (int i = 0; i < 50; ++i)
        StepOnce(world);
    // Velocity first, then position, every 0.02 s: y = 10 - g * dt^2 * (1 + 2 + ... + 50).
    EXPECT_NEAR(falling.velocity().y, -9.81f, 1e-3f);
    // 0.0004 is 0.02 squared and 1275 is 50 * 51 / 2, giving about 4.997. Moving before updating
    // the velocity would give a different sum, far outside the tolerance.
    EXPECT_NEAR(falling.transform().position().y, 10.0f - 9.81f * 0.0004f * 1275.0f, 1e-3f);
    EXPECT_NEAR(sliding.transform().position().y, 10.0f, 1e-6f);
    EXPECT_NEAR(sliding.transform().position().x, 1.0f, 1e-4f);
    EXPECT_EQ(kinematic.transform().position(), Vector3(0, 10, 0));
}

// A body moves in exactly the steps it is dynamic in, however often it changes kind, and a
// destroyed one is forgotten.
TEST(Integration, ABodyMovesOnlyWhileItIsNotKinematic) {
    World world;
    Rigidbody& body = MakeBody(world, "body", {0, 0, 0}, true);
    // Set once, while the body is kinematic; the value must survive the kinematic steps and act in
    // the dynamic ones.
    body.set_velocity({0, 0, 1});
    Rigidbody& other = MakeBody(world, "other", {0, 0, 0}, false);
    other.set_velocity({0, 0, 1});
    // Covers changes in both directions as well as steps without a change. Four entries are false,
    // so the body ends at 4 * 0.02 = 0.08.
    const bool kinematicInStep[] = {true, false, false, true, true, false, true, false};
    float expected = 0;
    for (bool kinematic : kinematicInStep) {
        body.set_isKinematic(!kinematic);  // a change undone before the step counts for nothing
        body.set_isKinematic(kinematic);
        StepOnce(world);
        if (!kinematic)
            expected += 0.02f;
        EXPECT_FLOAT_EQ(body.transform().position().z, expected);
    }
    // The other body has been dynamic throughout. Removing it must not disturb the one that
    // remains, which is dynamic since the last entry and so gains two more steps of 0.02.
    world.Destroy(other.gameObject());
    StepOnce(world);
    StepOnce(world);
    EXPECT_FLOAT_EQ(body.transform().position().z, expected + 0.04f);
}

}  // namespace

namespace {

// Steers like the hand: writes the velocity in Update; notes the position its FixedUpdate sees.
class Steer : public Behaviour {
public:
    void FixedUpdate() override { seen.push_back(transform().position().z); }
    void Update() override { gameObject().GetComponent<Rigidbody>()->set_velocity({0, 0, 9}); }
    std::vector<float> seen;
};

TEST(Integration, VelocityWrittenInUpdateMovesTheBodyInTheNextStepAfterFixedUpdate) {
    World world;
    Rigidbody& body = MakeBody(world, "hand", {0, 0, 0}, false);
    Steer& steer = body.gameObject().AddComponent<Steer>();
    StepOnce(world);
    // In the first frame the step runs before Update has written any velocity, so the body has not
    // moved yet.
    EXPECT_EQ(body.transform().position().z, 0.0f);
    StepOnce(world);
    StepOnce(world);
    // Only the second and third steps see the velocity: 2 * 9 * 0.02 = 0.36. The third FixedUpdate
    // runs before its own step moves the body and so notes 0.18.
    EXPECT_NEAR(body.transform().position().z, 0.36f, 1e-5f);
    ASSERT_EQ(steer.seen.size(), 3u);
    EXPECT_NEAR(steer.seen[2], 0.18f, 1e-5f);  // FixedUpdate runs before the step integrates
}

}  // namespace
