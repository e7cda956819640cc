#include <gtest/gtest.h>

#include <typeinfo>
#include <vector>

#include "engine/physics/ComponentKinds.h"
#include "tests/engine/physics/PhysicsTestKit.h"

using namespace engine;
using namespace physics_test;

namespace {

class Plain : public Component {};

// A behaviour that is not the first base of its class: its behaviour part sits past the start.
class Listener {
public:
    virtual ~Listener() = default;
    int heard = 0;
};
class LateBehaviour : public Listener, public Behaviour {};

TEST(ComponentKinds, GiveTheSameAnswersAsCastsForEveryKindOfComponent) {
    World world;
    GameObject& o = world.CreateGameObject("o");
    std::vector<Component*> components = {
        &o.transform(),
        &o.AddComponent<Plain>(),
        &o.AddComponent<Rigidbody>(),
        &o.AddComponent<BoxCollider>(),
        &o.AddComponent<SphereCollider>(),
        &o.AddComponent<LateBehaviour>(),
        &o.AddComponent<LateBehaviour>(),  // a second of a type already answered
        &o.AddComponent<Plain>(),
    };
    ComponentKinds kinds;
    for (int round = 0; round < 2; ++round) {
        for (Component* c : components) {
            EXPECT_EQ(kinds.AsBehaviour(*c), dynamic_cast<Behaviour*>(c))
                << typeid(*c).name() << " in round " << round;
            EXPECT_EQ(kinds.AsRigidbody(*c), dynamic_cast<Rigidbody*>(c))
                << typeid(*c).name() << " in round " << round;
        }
    }
}

// Trigger messages reach a behaviour whose behaviour part does not start its object.
class LateRecorder : public Listener, public Behaviour {
public:
    void OnTriggerEnter(Collider&) override { ++heard; }
};

TEST(ComponentKinds, TriggerMessagesReachABehaviourThatIsNotTheFirstBase) {
    World world;
    GameObject& gate = MakeTrigger(world, "gate", {0, 0, 0});
    auto& late = gate.AddComponent<LateRecorder>();
    Rigidbody& body = MakeBody(world, "body", {0, 0, 0});
    auto& bodyLate = body.gameObject().AddComponent<LateRecorder>();
    StepOnce(world);
    EXPECT_EQ(late.heard, 1);
    EXPECT_EQ(bodyLate.heard, 1);
}

}  // namespace
