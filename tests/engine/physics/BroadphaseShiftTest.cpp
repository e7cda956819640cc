// A moved proxy is brought up to date by a shortcut when it can be (its shape only shifted, its
// body kept, the sort of the bodies skipped while they stay in order): every shortcut must leave
// the broadphase bit for bit where the full work would have put it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/Broadphase.h"
#include "tests/engine/physics/PhysicsTestKit.h"

using namespace engine;
using namespace physics_test;

namespace {

// Stricter than ==: 0.0 and -0.0 count as different, while two NaNs with the same bits count as
// equal. Padding bytes would be compared too, so T should have none.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// The proxy's shape and bounds against the ones made anew from the collider as it stands.
void ExpectMadeAnew(const Broadphase& broadphase, uint32_t id, const Collider& collider,
                    const std::string& where) {
    const Broadphase::Proxy& p = broadphase.proxy(id);
    const WorldShape fresh = collider.worldShape();
    const Aabb freshBounds = BoundsOf(fresh);
    // The shape is compared member by member, which keeps any padding between the members out of
    // it and lets a failure name the member that drifted.
    EXPECT_TRUE(SameBits(p.shape.center, fresh.center)) << where;
    EXPECT_TRUE(SameBits(p.shape.a, fresh.a)) << where;
    EXPECT_TRUE(SameBits(p.shape.b, fresh.b)) << where;
    EXPECT_TRUE(SameBits(p.shape.axis, fresh.axis)) << where;
    EXPECT_TRUE(SameBits(p.shape.halfExtents, fresh.halfExtents)) << where;
    EXPECT_TRUE(SameBits(p.shape.radius, fresh.radius)) << where;
    EXPECT_TRUE(SameBits(p.bounds, freshBounds)) << where;
    EXPECT_EQ(p.body.Get(), collider.attachedRigidbody()) << where;
}

// One row of the parameterised test. The lambdas in the table capture nothing, so they convert to
// the plain function pointer; `step` runs from 1 to 11, as step 0 is checked unmoved.
struct Move {
    const char* name;
    // Moves the scene between two refreshes.
    void (*apply)(GameObject& parent, GameObject& child, GameObject& other, int step);
};

// The rows mix steps that only shift a shape with steps that change its rotation, scale or parent,
// so a shape that has just been shifted is soon followed by one that needs the full work, and the
// other way round.
const Move kMoves[] = {
    {"the parent slides",
     [](GameObject& parent, GameObject&, GameObject&, int step) {
         parent.transform().set_position(
             {0.37f * static_cast<float>(step), 0.1f, 1.3f * static_cast<float>(step)});
     }},
    {"the child slides under a turned, scaled parent",
     [](GameObject&, GameObject& child, GameObject&, int step) {
         // The move is given in the parent's space: at step 4 the local y is -1, which the
         // parent's y scale of 0.5 makes -0.5 before its rotation turns it.
         child.transform().set_localPosition({0.1f, -0.25f * static_cast<float>(step), 0.7f});
     }},
    {"the parent turns now and then",
     [](GameObject& parent, GameObject&, GameObject&, int step) {
         Transform& t = parent.transform();
         t.set_position(t.position() + Vector3{0, 0, 0.9f});
         // Steps 3, 6 and 9 turn the parent to 45, 90 and 135 degrees; the steps between them only
         // shift it.
         if (step % 3 == 0)
             t.set_eulerAngles({0, 15.0f * static_cast<float>(step), 0});
     }},
    {"the child grows now and then",
     [](GameObject&, GameObject& child, GameObject&, int step) {
         Transform& t = child.transform();
         t.set_localPosition(t.localPosition() + Vector3{0, 0, 0.5f});
         // Even steps stretch y, to 1.2 at step 2 and 2.0 at step 10; odd steps only shift.
         if (step % 2 == 0)
             t.set_localScale({1, 1 + 0.1f * static_cast<float>(step), 1});
     }},
    {"the child moves between the parent and the other object",
     [](GameObject& parent, GameObject& child, GameObject& other, int step) {
         // Odd steps hang the child under `other`, even ones under `parent`, so from step 1 on its
         // colliders belong to a different body after each move.
         child.transform().SetParent(step % 2 ? &other.transform() : &parent.transform(), false);
         other.transform().set_position({0, 0, 2.0f * static_cast<float>(step)});
     }},
};

class BroadphaseShift : public ::testing::TestWithParam<Move> {};

// The same four proxies live through all twelve steps, so an error left by one shortcut is carried
// into the next step and not wiped out by a new start. The world itself is never stepped; only
// Refresh sees the moves.
TEST_P(BroadphaseShift, LeavesEveryProxyAsMakingItAnewWould) {
    const Move& move = GetParam();
    World world;
    GameObject& parent = world.CreateGameObject("parent");
    // With a turn and an uneven scale on the parent, the child's world shape depends on the whole
    // chain of transforms and not just on a sum of offsets.
    parent.transform().set_eulerAngles({10, 40, 0});
    parent.transform().set_localScale({1.5f, 0.5f, 2});
    parent.AddComponent<Rigidbody>().set_isKinematic(true);
    GameObject& other = world.CreateGameObject("other");
    other.AddComponent<Rigidbody>().set_isKinematic(true);
    GameObject& child = parent.CreateChild("child");
    child.transform().set_localPosition({0.1f, 0, 0.7f});

    auto& box = AddBox(child, {0.3f, 0.7f, 1.1f});
    // The centers lie off the object's origin, so that rotation and scale move them as well.
    box.set_center({0.2f, -0.1f, 0.05f});
    auto& sphere = child.AddComponent<SphereCollider>();
    sphere.set_radius(0.45f);
    sphere.set_center({-0.3f, 0.2f, 0.1f});
    auto& capsule = parent.AddComponent<CapsuleCollider>();
    capsule.set_radius(0.2f);
    capsule.set_height(1.5f);
    // A static one under no body at all.
    GameObject& road = world.CreateGameObject("road");
    auto& roadBox = AddBox(road, {4, 0.2f, 6});

    Broadphase broadphase;
    const std::vector<std::pair<Collider*, uint32_t>> proxies = {{&box, broadphase.Add(box)},
                                                                 {&sphere, broadphase.Add(sphere)},
                                                                 {&capsule, broadphase.Add(capsule)},
                                                                 {&roadBox, broadphase.Add(roadBox)}};
    for (int step = 0; step < 12; ++step) {
        if (step > 0)
            move.apply(parent, child, other, step);
        // The collider without a body stands still for seven refreshes and then jumps once, which
        // checks that an unmoved proxy is still noticed when it does move.
        if (step == 7)
            road.transform().set_position({0, 0, 30});
        broadphase.Refresh();
        for (const auto& [collider, id] : proxies)
            ExpectMadeAnew(broadphase, id, *collider,
                           std::string(move.name) + ", step " + std::to_string(step) + ", " +
                               collider->gameObject().name());
    }
}

INSTANTIATE_TEST_SUITE_P(Moves, BroadphaseShift, ::testing::ValuesIn(kMoves),
                         [](const ::testing::TestParamInfo<Move>& info) {
                             // Test names may hold only letters, digits and underscores and must
                             // differ within the suite: "the parent slides" becomes
                             // "the_parent_slides". The cast is needed because isalnum is
                             // undefined for negative char values.
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

// Bodies that keep their order along z skip the sort; bodies that pass each other, tie, or sit at a
// NaN place are sorted. Either way the contacts are the ones the shapes make.
TEST(BroadphaseOrder, BodiesInAndOutOfOrderFindTheSameCandidates) {
    struct Case {
        const char* name;
        std::vector<float> z;  // where each body goes, in creation order
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"rising", {0, 2, 4, 6}},
        {"falling", {6, 4, 2, 0}},
        {"a tie", {0, 2, 2, 4}},
        {"one passes another", {0, 3, 2.5f, 6}},
        {"a NaN among them", {0, nan, 4, 6}},
    };
    for (const Case& c : cases) {
        World world;
        std::vector<Rigidbody*> bodies;
        // Bodies start in rising order at z 0, 2, 4 and 6; the case's own places are applied only
        // at step 1.
        for (size_t i = 0; i < c.z.size(); ++i)
            bodies.push_back(
                &MakeBody(world, "body" + std::to_string(i), {0, 0, 2.0f * static_cast<float>(i)}));
        std::vector<GameObject*> triggers;
        // The triggers stand one unit apart from z 0 to 7 and so line the whole stretch the bodies
        // move in.
        for (int k = 0; k < 8; ++k)
            triggers.push_back(&MakeTrigger(world, "trigger" + std::to_string(k),
                                            {0, 0, static_cast<float>(k)}, {1, 1, 0.6f}));
        Broadphase broadphase;
        std::vector<uint32_t> ids;
        for (Rigidbody* b : bodies)
            ids.push_back(broadphase.Add(*b->gameObject().GetComponent<Collider>()));
        for (GameObject* t : triggers)
            ids.push_back(broadphase.Add(*t->GetComponent<Collider>()));
        // Step 0 checks the scene as created. Step 1 reuses the same broadphase, so its refresh
        // starts from the order that the first one left behind.
        for (int step = 0; step < 2; ++step) {
            if (step == 1)
                for (size_t i = 0; i < bodies.size(); ++i)
                    bodies[i]->transform().set_position({0, 0, c.z[i]});
            broadphase.Refresh();
            std::set<std::pair<uint32_t, uint32_t>> found;
            broadphase.ForEachCandidate([&](const Broadphase::Proxy& a, const Broadphase::Proxy& b) {
                EXPECT_TRUE(a.hasBody) << c.name;
                uint32_t ia = 0, ib = 0;
                // The callback hands over proxies, not ids, so each id is found again by comparing
                // addresses.
                for (uint32_t id : ids) {
                    if (&broadphase.proxy(id) == &a)
                        ia = id;
                    if (&broadphase.proxy(id) == &b)
                        ib = id;
                }
                // minmax puts the lower id first, so (5, 2) and (2, 5) become the same key and a
                // pair reported from both sides fails the insert.
                EXPECT_TRUE(found.insert(std::minmax(ia, ib)).second) << c.name << ": a pair came twice";
            });
            std::set<std::pair<uint32_t, uint32_t>> expected;
            for (size_t i = 0; i < ids.size(); ++i)
                for (size_t j = i + 1; j < ids.size(); ++j) {
                    const Broadphase::Proxy& a = broadphase.proxy(ids[i]);
                    const Broadphase::Proxy& b = broadphase.proxy(ids[j]);
                    // The reference answer tests all 66 pairs of the 12 proxies by their bounds. A
                    // pair counts when at least one side has a body; candidates are judged by
                    // bounds alone, not by exact shapes.
                    if ((a.hasBody || b.hasBody) && a.bounds.Overlaps(b.bounds))
                        expected.insert(std::minmax(ids[i], ids[j]));
                }
            EXPECT_EQ(found, expected) << c.name << ", step " << step;
        }
    }
}

}  // namespace
