#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/engine/physics/PhysicsTestKit.h"

using namespace engine;
using namespace physics_test;

namespace {

// The body a collider belongs to, found by walking up from its object as the rules say.
Rigidbody* WalkUp(const Collider& collider) {
    for (const GameObject* o = &collider.gameObject(); o; o = o->parentObject())
        for (const auto& c : o->components())
            if (auto* body = dynamic_cast<Rigidbody*>(c.get()); body && !body->IsDestroyRequested())
                return body;
    return nullptr;
}

// A cart with a seat and a cushion below it; the cushion's collider asks for its body after each
// change to the hierarchy or to the bodies, with no physics step in between.
struct Cart {
    World world;
    GameObject& cart = world.CreateGameObject("cart");
    GameObject& seat = cart.CreateChild("seat");
    GameObject& cushion = seat.CreateChild("cushion");
    GameObject& trailer = world.CreateGameObject("trailer");
    SphereCollider& collider = cushion.AddComponent<SphereCollider>();
};

struct Change {
    std::string name;
    std::function<void(Cart&)> apply;
    std::string expected;  // the object of the body the collider should report, "" for none
};

TEST(AttachedBody, FollowsEveryChangeOfTheHierarchyAndOfTheBodies) {
    Cart c;
    EXPECT_EQ(c.collider.attachedRigidbody(), nullptr);
    const std::vector<Change> changes = {
        {"a body on the root", [](Cart& c) { c.cart.AddComponent<Rigidbody>(); }, "cart"},
        {"a nearer body", [](Cart& c) { c.seat.AddComponent<Rigidbody>(); }, "seat"},
        {"the nearer body destroyed",
         [](Cart& c) {
             c.world.Destroy(*c.seat.GetComponent<Rigidbody>());
             StepOnce(c.world);  // the destroy lands at the end of the frame
         },
         "cart"},
        {"a body on another root", [](Cart& c) { c.trailer.AddComponent<Rigidbody>(); }, "cart"},
        {"moved under the other body",
         [](Cart& c) { c.cushion.transform().SetParent(&c.trailer.transform()); }, "trailer"},
        {"moved to the root", [](Cart& c) { c.cushion.transform().SetParent(nullptr); }, ""},
        {"a body on its own object", [](Cart& c) { c.cushion.AddComponent<Rigidbody>(); }, "cushion"},
        {"moved back under the seat", [](Cart& c) { c.cushion.transform().SetParent(&c.seat.transform()); },
         "cushion"},
        {"its own body destroyed",
         [](Cart& c) {
             c.world.Destroy(*c.cushion.GetComponent<Rigidbody>());
             StepOnce(c.world);
         },
         "cart"},
        {"the root's body destroyed",
         [](Cart& c) {
             c.world.Destroy(*c.cart.GetComponent<Rigidbody>());
             StepOnce(c.world);
         },
         ""},
        {"a body on the root again", [](Cart& c) { c.cart.AddComponent<Rigidbody>(); }, "cart"},
        {"an unrelated object reparented",
         [](Cart& c) { c.world.CreateGameObject("crate").transform().SetParent(&c.trailer.transform()); },
         "cart"},
        {"the seat moved under the other body, the cushion with it",
         [](Cart& c) { c.seat.transform().SetParent(&c.trailer.transform()); }, "trailer"},
        {"the seat moved back", [](Cart& c) { c.seat.transform().SetParent(&c.cart.transform()); }, "cart"},
        {"the seat's place taken by a new object without a body",
         [](Cart& c) {
             GameObject& bench = c.cart.CreateChild("bench");
             c.seat.transform().SetParent(&bench.transform());
         },
         "cart"},
    };
    for (const Change& change : changes) {
        // Ask once before the change too, so that a kept answer is what has to be right.
        c.collider.attachedRigidbody();
        change.apply(c);
        Rigidbody* body = c.collider.attachedRigidbody();
        EXPECT_EQ(body, WalkUp(c.collider)) << change.name;
        EXPECT_EQ(body ? body->gameObject().name() : "", change.expected) << change.name;
        EXPECT_EQ(c.collider.attachedRigidbody(), body) << change.name << ", asked again";
    }
}

TEST(AttachedBody, ABodyFromADestroyedObjectIsNotKept) {
    World world;
    GameObject& cart = world.CreateGameObject("cart");
    cart.AddComponent<Rigidbody>();
    GameObject& seat = cart.CreateChild("seat");
    auto& collider = seat.AddComponent<BoxCollider>();
    ASSERT_NE(collider.attachedRigidbody(), nullptr);
    seat.transform().SetParent(nullptr);
    world.Destroy(cart);
    StepOnce(world);
    EXPECT_EQ(collider.attachedRigidbody(), nullptr);
}

}  // namespace
