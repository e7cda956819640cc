/*
 * Builds a small object tree through the world, copies it with Clone, and checks where the
 * references, plain fields, object state and messages of the copy end up. A reference whose target
 * lies inside the copied tree must move to the matching copy, and one that points outside must
 * stay where it was. The last test takes the written route instead, from SerializeObject through
 * text and CompileTemplateText to Instantiate. The fixture rebuilds the same tree for each test,
 * so tests may destroy or extend it freely.
 */
#include <gtest/gtest.h>

#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"
#include "tests/engine/assets/AssetTestSupport.h"

using namespace engine;
using namespace assettest;

namespace {

class CloneTest : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareWorld(world);
        // outside <- root -> body -> coin, with references inside and out.
        outside = &world.CreateGameObject("Outside");
        outsideProbe = &outside->AddComponent<Probe>();
        outsideProbe->label = "outside";
        source = &world.CreateGameObject("Source");
        source->transform().set_localPosition({1, 2, 3});
        source->set_layer(4);
        source->set_tag("Road");
        body = &source->CreateChild("Body");
        coin = &body->CreateChild("Coin");
        // Switched off on the object itself, so the copy can be checked for carrying activeSelf
        // over.
        coin->SetActive(false);
        rootProbe = &source->AddComponent<Probe>();
        bodyProbe = &body->AddComponent<Probe>();
        rootProbe->label = "root";
        rootProbe->speed = 4;
        rootProbe->numbers = {1, 2};
        rootProbe->partner = bodyProbe;         // inside
        rootProbe->target = outside;            // outside
        rootProbe->point = &coin->transform();  // inside, a transform
        rootProbe->group = {&body->transform(), &outside->transform()};
        bodyProbe->label = "body";
        bodyProbe->partner = outsideProbe;  // outside
        bodyProbe->target = source;         // the root itself
        // A disabled behaviour still gets Awake but no OnEnable, which is why the expected journal
        // has "Awake body" with nothing after it.
        bodyProbe->set_enabled(false);
        // Drops the messages from building the source, so the journal compared later holds only
        // what the copy caused.
        Journal().clear();
    }

    World world;
    GameObject* outside = nullptr;
    Probe* outsideProbe = nullptr;
    GameObject* source = nullptr;
    GameObject* body = nullptr;
    GameObject* coin = nullptr;
    Probe* rootProbe = nullptr;
    Probe* bodyProbe = nullptr;
};

TEST_F(CloneTest, InsideReferencesPointAtTheCopiesOutsideOnesAtTheOriginals) {
    GameObject* copy = Clone(*source, nullptr);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, source);
    // Children are reached by index, so this also relies on the copy keeping the source's
    // hierarchy: Body at 0, then Coin at 0.
    GameObject& copyBody = copy->transform().GetChild(0)->gameObject();
    GameObject& copyCoin = copyBody.transform().GetChild(0)->gameObject();
    Probe* p = copy->GetComponent<Probe>();
    Probe* pb = copyBody.GetComponent<Probe>();
    ASSERT_TRUE(p && pb);

    EXPECT_EQ(p->label, "root");
    EXPECT_FLOAT_EQ(p->speed, 4);
    EXPECT_EQ(p->numbers, (std::vector<int>{1, 2}));
    EXPECT_EQ(p->partner.Get(), pb);
    EXPECT_EQ(p->target.Get(), outside);
    EXPECT_EQ(p->point.Get(), &copyCoin.transform());
    ASSERT_EQ(p->group.size(), 2u);
    EXPECT_EQ(p->group[0].Get(), &copyBody.transform());
    // One list can mix both cases: entry 0 moves to the copied Body while entry 1 keeps pointing
    // at the original Outside.
    EXPECT_EQ(p->group[1].Get(), &outside->transform());
    EXPECT_EQ(pb->partner.Get(), outsideProbe);
    EXPECT_EQ(pb->target.Get(), copy);
    EXPECT_FALSE(pb->enabled());

    EXPECT_EQ(copy->transform().localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(copy->layer(), 4);
    EXPECT_EQ(copy->tag(), "Road");
    EXPECT_FALSE(copyCoin.activeSelf());

    // The source is untouched.
    EXPECT_EQ(rootProbe->partner.Get(), bodyProbe);
    EXPECT_EQ(bodyProbe->target.Get(), source);
    // Awake ran in hierarchy order, with the fields set.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Awake root", "OnEnable root", "Awake body"}));
    // std::to_string prints a float with six decimals, hence 4.000000. The partner's label is
    // already readable although "Awake body" comes later, so the fields of the whole tree are
    // filled in before the first Awake.
    EXPECT_EQ(p->seenInAwake, "root speed=4.000000 partner=body");
}

TEST_F(CloneTest, ACopyMayBePlacedUnderItsOwnSource) {
    // The coat of a decoration is a copy of its source, parented to that source.
    GameObject* copy = Clone(*body, &body->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform().parent(), &body->transform());
    EXPECT_EQ(body->transform().childCount(), 2);
    EXPECT_EQ(copy->transform().childCount(), 1);  // the copy of Coin, not of itself
    // Only Body is copied here, so Source counts as outside and the reference stays. In the first
    // test the same field moved to the copy, because Source was the root being copied.
    EXPECT_EQ(copy->GetComponent<Probe>()->target.Get(), source);
}

TEST_F(CloneTest, DestroyedTargetsAndUnregisteredComponentsAreHandled) {
    // RegisterTestComponents doesn't know this type, so the copy goes ahead without it and a
    // warning names the source object.
    struct Unlisted : Component {};
    source->AddComponent<Unlisted>();
    world.Destroy(*outside);
    // Must exist before Clone runs, or the warning would not be caught.
    Log::Capture capture;
    GameObject* copy = Clone(*source, nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->GetComponent<Probe>()->target);
    EXPECT_EQ(copy->GetComponent<Unlisted>(), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Copying 'Source'"));
}

TEST_F(CloneTest, SerialisedFormReadsBackAsATemplate) {
    Json json = SerializeObject(*source, world.Service<ComponentRegistry>());
    // Outside targets have no place in a file: they are written as null.
    EXPECT_TRUE(json["components"][0]["fields"]["target"].is_null());
    std::string error;
    auto t = CompileTemplateText(json.dump(2), "round.json", world.Service<ComponentRegistry>(), &error);
    ASSERT_TRUE(t) << error;
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(t->problems().empty()) << t->problems().front();
    GameObject* copy = Instantiate(world, *t);
    // The reference between the two probes survives as text: it resolves to the probe on the new
    // Body, not the one in the source.
    EXPECT_EQ(copy->GetComponent<Probe>()->partner.Get(),
              copy->transform().GetChild(0)->gameObject().GetComponent<Probe>());
}

}  // namespace
