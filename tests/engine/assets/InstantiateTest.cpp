/*
 * Turns a parsed object template into live objects in a World and checks what comes out. SetUp
 * parses one fixture file, and the tests pass that template to Instantiate, or an inline one to
 * Instantiate or InstantiateInScene, then read back the tree, the field values and the Journal
 * lines left by the Probe components. The World has to be prepared before the parse, which reads
 * its ComponentRegistry. Building an instance must leave the template unchanged, because several
 * instances may be made from it.
 */
#include <gtest/gtest.h>

#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"
#include "tests/engine/assets/AssetTestSupport.h"

using namespace engine;
using namespace assettest;

namespace {

constexpr const char* kHand = "Assets/GameMain/Entities/Hand.json";

class InstantiateTest : public ::testing::Test {
protected:
    // A failed ASSERT here keeps gtest from running the test body, so the tests can dereference
    // hand without checking it. The front() call is evaluated only when the list is not empty,
    // since gtest evaluates a streamed message only on failure.
    void SetUp() override {
        PrepareWorld(world);
        hand = ParseTemplate(ReadFixture(kHand), kHand, world.Service<ComponentRegistry>());
        ASSERT_TRUE(hand);
        ASSERT_TRUE(hand->problems().empty()) << hand->problems().front();
    }
    World world;
    TemplatePtr hand;
};

// Callers must pass an object that has a Probe, because the pointer is dereferenced either way.
// EXPECT_NE is used since a fatal assertion needs a function returning void.
Probe& ProbeOf(GameObject& o) {
    Probe* p = o.GetComponent<Probe>();
    EXPECT_NE(p, nullptr) << o.name();
    return *p;
}

TEST_F(InstantiateTest, BuildsTheAuthoredTreeWithItsValues) {
    GameObject* root = Instantiate(world, *hand);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "Hand");
    EXPECT_EQ(root->layer(), Layers::NameToLayer("Trigger"));
    EXPECT_EQ(root->tag(), "Player");
    EXPECT_EQ(root->transform().localPosition(), Vector3(0, 0.1f, 0));
    // Rotations are compared by the angle between them, which tolerates float rounding and does
    // not depend on the sign of the quaternion.
    EXPECT_LT(Quaternion::Angle(root->transform().localRotation(), Quaternion::Euler(0, 90, 0)), 0.01f);
    EXPECT_EQ(root->transform().localScale(), Vector3(2, 2, 2));

    ASSERT_EQ(root->transform().childCount(), 2);
    GameObject& body = root->transform().GetChild(0)->gameObject();
    GameObject& tag = root->transform().GetChild(1)->gameObject();
    GameObject& coin = *&root->transform().Find("Body/Coin")->gameObject();
    EXPECT_EQ(body.name(), "Body");
    EXPECT_EQ(tag.name(), "Tag");
    EXPECT_EQ(tag.layer(), 5);
    EXPECT_EQ(body.transform().localPosition(), Vector3(1, 2, 3));
    EXPECT_FALSE(coin.activeSelf());

    Probe& p = ProbeOf(*root);
    EXPECT_EQ(p.label, "hand");
    EXPECT_FLOAT_EQ(p.speed, 2.5f);
    EXPECT_EQ(p.mode, Mode::Fast);
    // The extra parentheses keep the comma inside the braces from being read as a macro argument
    // separator.
    EXPECT_EQ(p.numbers, (std::vector<int>{3, 5}));
    EXPECT_FLOAT_EQ(p.tint.r, 1.0f);
    EXPECT_NEAR(p.tint.g, 128 / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(p.tint.b, 0.0f);
    // The root's partner is the body and the body's partner is the root, so whichever Probe is
    // filled first refers to the other one. Both must point at components of this instance.
    EXPECT_EQ(p.partner.Get(), &ProbeOf(body));
    EXPECT_EQ(p.point.Get(), &coin.transform());
    ASSERT_EQ(p.group.size(), 2u);
    EXPECT_EQ(p.group[0].Get(), &body.transform());
    EXPECT_EQ(p.group[1].Get(), &coin.transform());
    EXPECT_EQ(ProbeOf(body).partner.Get(), &p);
    EXPECT_EQ(ProbeOf(body).target.Get(), root);
    EXPECT_FALSE(ProbeOf(tag).enabled());
}

// Three Probes give five lines: the one on Tag is disabled, so it gets Awake but no OnEnable.
// Awake and OnEnable run as a pair for one object before the next object starts, parent first.
TEST_F(InstantiateTest, AwakeRunsInHierarchyOrderWithEveryFieldSet) {
    GameObject* root = Instantiate(world, *hand);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Awake hand", "OnEnable hand", "Awake body",
                                                   "OnEnable body", "Awake tag"}));
    // Each Awake saw its own values and a partner whose values were already set, too.
    EXPECT_EQ(ProbeOf(*root).seenInAwake, "hand speed=2.500000 partner=body");
    EXPECT_EQ(ProbeOf(root->transform().GetChild(0)->gameObject()).seenInAwake,
              "body speed=1.000000 partner=hand");
}

TEST_F(InstantiateTest, InstancesAreIndependentCopies) {
    GameObject* a = Instantiate(world, *hand);
    GameObject* b = Instantiate(world, *hand);
    ASSERT_NE(a, b);
    Probe& pa = ProbeOf(*a);
    Probe& pb = ProbeOf(*b);
    // References inside the template have to be redirected for each copy; a shared partner would
    // tie b to the life of a.
    EXPECT_NE(pa.partner.Get(), pb.partner.Get());
    EXPECT_TRUE(pb.partner->transform().IsChildOf(b->transform()));
    pa.label = "changed";
    pa.numbers.push_back(9);
    a->transform().set_localPosition({5, 5, 5});
    EXPECT_EQ(pb.label, "hand");
    EXPECT_EQ(pb.numbers.size(), 2u);
    EXPECT_EQ(b->transform().localPosition(), Vector3(0, 0.1f, 0));

    world.Destroy(*a);
    EXPECT_TRUE(pb.partner);
    EXPECT_TRUE(pb.point);
    // A third copy from the same template is still pristine.
    EXPECT_EQ(ProbeOf(*Instantiate(world, *hand)).label, "hand");
}

// Awake is put off rather than lost: SetActive(true) on the holder delivers all five lines before
// it returns, with no frame stepped.
TEST_F(InstantiateTest, UnderAnInactiveParentNothingWakesUntilItIsActivated) {
    GameObject& holder = world.CreateGameObject("Holder");
    holder.SetActive(false);
    GameObject* root = Instantiate(*hand, &holder.transform());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->transform().parent(), &holder.transform());
    EXPECT_TRUE(Journal().empty());
    holder.SetActive(true);
    EXPECT_EQ(Journal().front(), "Awake hand");
    EXPECT_EQ(Journal().size(), 5u);
}

TEST_F(InstantiateTest, KeepsTheLocalPoseUnderAMovedParent) {
    GameObject& holder = world.CreateGameObject("Holder");
    holder.transform().set_localPosition({10, 0, 0});
    GameObject* root = Instantiate(*hand, &holder.transform());
    // The authored position is taken as local to the parent. Holder at x = 10 plus local x = 0
    // gives world x = 10; keeping the world position instead would have made local x -10.
    EXPECT_EQ(root->transform().localPosition(), Vector3(0, 0.1f, 0));
    EXPECT_NEAR(root->transform().position().x, 10.0f, 1e-5f);
}

TEST_F(InstantiateTest, AnInactiveRootStaysInactive) {
    auto t = ParseTemplate(R"({"name": "Off", "active": false, "components": [{"type": "Probe"}]})",
                           "off.json", world.Service<ComponentRegistry>());
    GameObject* root = Instantiate(world, *t);
    EXPECT_FALSE(root->activeSelf());
    EXPECT_TRUE(Journal().empty());
}

TEST_F(InstantiateTest, ASceneFileGivesEveryRootInOrder) {
    auto t = ParseTemplate(R"({"objects": [{"name": "A"}, {"name": "B", "children": [{"name": "C"}]}]})",
                           "two.json", world.Service<ComponentRegistry>());
    // Three objects are authored but only A and B are roots, as C hangs under B.
    ASSERT_EQ(t->roots().size(), 2u);
    Scene& scene = world.CreateScene("Two");
    auto roots = InstantiateInScene(*t, scene);
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(scene.rootCount(), 2);
    EXPECT_EQ(scene.root(0).name(), "A");
    EXPECT_EQ(scene.root(1).name(), "B");
    EXPECT_EQ(scene.root(1).transform().GetChild(0)->gameObject().name(), "C");
}

}  // namespace
