/*
 * Checks that the trigger contacts delivered by the physics step are the ones found by testing the
 * shapes pair by pair. Trackers turn enter and exit messages into a set reached through a shared
 * pointer, which has to be set before the first step. The reference search builds its set from the
 * colliders as they stand after the step, and both put the lower address first, so the two compare
 * directly. A second scene puts colliders at NaN places and expects the contacts around them to
 * arrive as usual.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/engine/physics/PhysicsTestKit.h"

using namespace engine;
using namespace physics_test;

namespace {

using PairSet = std::set<std::pair<const Collider*, const Collider*>>;

PairSet* g_delivered = nullptr;

// Keeps the delivered contact set: each object carries one collider, and a pair is written by
// the side with the lower address only.
class Tracker : public Behaviour {
public:
    void OnTriggerEnter(Collider& other) override {
        const Collider* self = gameObject().GetComponent<Collider>();
        if (self < &other) {
            EXPECT_TRUE(g_delivered->insert({self, &other}).second) << "entered twice";
        }
    }
    void OnTriggerExit(Collider& other) override {
        const Collider* self = gameObject().GetComponent<Collider>();
        if (self < &other) {
            EXPECT_EQ(g_delivered->erase({self, &other}), 1u) << "exit without enter";
        }
    }
};

// Small deterministic generator (the standard distributions differ between libraries).
struct Random {
    uint32_t state;
    uint32_t Next() {
        // Unsigned arithmetic wraps at 32 bits by definition, so a seed gives the same sequence on
        // every platform.
        state = state * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after very few draws (the lowest one just
        // alternates), so they are dropped.
        return state >> 8;
    }
    float Range(float lo, float hi) {
        // Both ends can be reached: a draw of 0 gives lo and 99999 gives hi.
        return lo + (hi - lo) * static_cast<float>(Next() % 100000) / 99999.0f;
    }
    bool Chance(int percent) { return static_cast<int>(Next() % 100) < percent; }
};

Collider& AddRandomShape(GameObject& o, Random& rng) {
    switch (rng.Next() % 3) {
        case 0: {
            // Mostly short, a few long enough to leave the sorted list.
            float length = rng.Chance(10) ? rng.Range(10, 40) : rng.Range(0.2f, 3);
            return AddBox(o, {rng.Range(0.2f, 3), rng.Range(0.2f, 2), length}, rng.Chance(50));
        }
        case 1: {
            auto& s = o.AddComponent<SphereCollider>();
            s.set_radius(rng.Range(0.1f, 1.5f));
            s.set_isTrigger(rng.Chance(50));
            return s;
        }
        default: {
            auto& c = o.AddComponent<CapsuleCollider>();
            c.set_radius(rng.Range(0.1f, 0.8f));
            c.set_height(rng.Range(0.5f, 4));
            c.set_direction(static_cast<int>(rng.Next() % 3));
            c.set_isTrigger(rng.Chance(50));
            return c;
        }
    }
}

void Place(GameObject& o, Random& rng, float zFrom, float zTo) {
    // Values in braces are evaluated left to right, so the draws fall to x, y and z in a fixed
    // order.
    o.transform().set_position({rng.Range(-3, 3), rng.Range(-1, 1), rng.Range(zFrom, zTo)});
    o.transform().set_eulerAngles({rng.Range(0, 360), rng.Range(0, 360), rng.Range(0, 360)});
}

PairSet BruteForce(const std::vector<Collider*>& all) {
    // Shape and body are worked out once per collider and not once per pair: 340 enabled colliders
    // make 57630 pairs.
    struct Seen {
        Collider* collider;
        WorldShape shape;
        Rigidbody* body;
    };
    std::vector<Seen> live;
    for (Collider* c : all)
        if (c->isActiveAndEnabled())
            live.push_back({c, c->worldShape(), c->attachedRigidbody()});
    PairSet out;
    for (size_t i = 0; i < live.size(); ++i) {
        for (size_t j = i + 1; j < live.size(); ++j) {
            const Seen& a = live[i];
            const Seen& b = live[j];
            // Only pairs with at least one trigger count. The next test drops pairs with no body
            // on either side and pairs that share one body.
            if (!a.collider->isTrigger() && !b.collider->isTrigger())
                continue;
            if ((!a.body && !b.body) || a.body == b.body)
                continue;
            if (ShapesOverlap(a.shape, b.shape))
                out.insert(std::minmax<const Collider*>(a.collider, b.collider));
        }
    }
    return out;
}

TEST(Broadphase, FindsExactlyTheContactsABruteForceSearchFinds) {
    World world;
    PairSet delivered;
    g_delivered = &delivered;
    Random rng{12345};
    std::vector<Collider*> all;
    std::vector<GameObject*> statics;
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 300; ++i) {
        GameObject& o = world.CreateGameObject("static");
        Place(o, rng, 0, 100);
        all.push_back(&AddRandomShape(o, rng));
        o.AddComponent<Tracker>();
        statics.push_back(&o);
    }
    for (int i = 0; i < 40; ++i) {
        GameObject& o = world.CreateGameObject("body");
        Place(o, rng, 0, 100);
        all.push_back(&AddRandomShape(o, rng));
        o.AddComponent<Tracker>();
        auto& body = o.AddComponent<Rigidbody>();
        body.set_isKinematic(true);
        bodies.push_back(&body);
    }
    size_t total = 0;
    for (int step = 0; step < 200; ++step) {
        for (Rigidbody* body : bodies) {
            Transform& t = body->transform();
            // With 40 bodies, about two teleport in each step; the others drift along z by at most
            // 0.6.
            if (rng.Chance(5)) {
                Place(body->gameObject(), rng, 0, 100);  // a teleport far along the road
            } else {
                t.set_position(t.position() + Vector3{rng.Range(-0.2f, 0.2f), 0, rng.Range(0, 0.6f)});
            }
        }
        if (rng.Chance(30))
            Place(*statics[rng.Next() % statics.size()], rng, 0, 100);
        if (rng.Chance(30)) {
            // A later draw may pick the same collider and switch it on again, so contacts also
            // have to come back.
            Collider* c = all[rng.Next() % all.size()];
            c->set_enabled(!c->enabled());
            // A switched-off collider's contacts end silently; forget them here too.
            std::erase_if(delivered, [c](const auto& p) { return p.first == c || p.second == c; });
        }
        StepOnce(world);
        // The delivered set grows from step to step, so one lost message would spoil the later
        // comparisons too; the assert stops at the first wrong step.
        ASSERT_EQ(delivered, BruteForce(all)) << "step " << step;
        total += delivered.size();
        ASSERT_EQ(world.Service<PhysicsWorld>().contactCount(), delivered.size());
    }
    g_delivered = nullptr;
    // Asks for more than 20 contacts per step on average over the 200 steps.
    EXPECT_GT(total, 200u * 20u)
        << "the scene should keep many contacts going for the comparison to mean much";
}

}  // namespace

namespace {

using Lines = std::vector<std::string>;

// A collider at a NaN place overlaps nothing; it must not hide the colliders sorted beside it.
TEST(Broadphase, AColliderAtANaNPlaceHidesNoOtherContact) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (int fillers : {0, 80}) {  // few statics keep their list by insertion; many sort it anew
        World world;
        Lines log;
        MakeTrigger(world, "gate 0", {0, 0, 0}).AddComponent<physics_test::Recorder>(log);
        MakeTrigger(world, "lost gate", {0, nan, nan}).AddComponent<physics_test::Recorder>(log);
        for (int i = 1; i <= 3; ++i)
            MakeTrigger(world, "gate " + std::to_string(i), {0, 0, 10.0f * static_cast<float>(i)})
                .AddComponent<physics_test::Recorder>(log);
        for (int i = 0; i < fillers; ++i)
            MakeTrigger(world, "filler", {0, 0, 1000.0f + static_cast<float>(i)});
        Rigidbody& lost = MakeBody(world, "lost body", {nan, 0, nan});
        // As a trigger, the lost body could make contacts with the other bodies as well as with
        // the gates.
        lost.gameObject().GetComponent<Collider>()->set_isTrigger(true);
        for (int i = 0; i <= 3; ++i)
            MakeBody(world, "body " + std::to_string(i), {0, 0, 10.0f * static_cast<float>(i)});
        StepOnce(world);
        // Sorted because the order in which the messages arrive is not what is being checked.
        std::sort(log.begin(), log.end());
        EXPECT_EQ(log, (Lines{"gate 0 enter body 0", "gate 1 enter body 1", "gate 2 enter body 2",
                              "gate 3 enter body 3"}))
            << fillers << " fillers";
        // The log only hears the objects that carry a recorder; the count also shows a stray
        // contact among the fillers and bodies.
        EXPECT_EQ(world.Service<PhysicsWorld>().contactCount(), 4u);
    }
}

}  // namespace
