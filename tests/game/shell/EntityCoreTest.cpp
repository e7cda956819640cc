/*
 * Shows probe entities in a small shell world and checks what the entity base does with their
 * data, event subscriptions and animator, then checks that templates can build the game's
 * components. A show is only a request: the entity can be looked up after the next step, whereas a
 * hide takes effect within the call. Hidden instances go back to a pool, so a probe's counters
 * carry on across shows. The last two tests need no shell world, just a component registry filled
 * by RegisterGameShellComponents.
 */
#include <gtest/gtest.h>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "game/root/RegisterGameShellComponents.h"
#include "game/run/entities/Frimble.h"
#include "game/shell/AssetUtility.h"
#include "game/shell/entity/EntityOutput.h"
#include "tests/game/shell/EntityShellSupport.h"

using namespace frimble;
using frimble::shelltest::kAnimatedType;
using frimble::shelltest::ProbeData;
using frimble::shelltest::ProbeEntity;
using frimble::shelltest::ShellWorld;

namespace {

// User data of a show that is not an entity's data.
struct NotEntityData {
    int value = 3;
};

TEST(EntityCoreTest, TheFirstEntityIsNamedByItsSerialIdAndPlacedLocallyUnderItsGroup) {
    ShellWorld fw;
    // The group's object away from the origin shows that the data's values are local ones.
    engine::Transform& group = fw.entities().GetEntityGroup("Misc")->InstanceRoot()->transform();
    // With the group at x 10, a local x of 1 must end up at world x 11. At the origin the two
    // readings would look the same.
    group.set_position({10, 0, 0});

    auto data = fw.Data();
    // Serial ids count downwards from -1, so the next data made in this world gets -2.
    ASSERT_EQ(data->Id(), -1);
    data->SetPosition({1, 2, 3});
    data->SetRotation(engine::Quaternion::Euler({0, 90, 0}));
    data->SetScale({2, 2, 2});
    fw.ShowProbe(data);
    fw.Step();

    ProbeEntity* probe = fw.Probe(-1);
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->Name(), "[Entity -1]");
    EXPECT_EQ(probe->Id(), -1);
    EXPECT_EQ(probe->TypeId(), shelltest::kPlainType);
    EXPECT_EQ(probe->Data(), data.get());
    engine::Transform& t = probe->CachedTransform();
    EXPECT_EQ(t.parent(), &group);
    EXPECT_NEAR(t.localPosition().x, 1, 1e-5f);
    EXPECT_NEAR(t.localPosition().y, 2, 1e-5f);
    EXPECT_NEAR(t.localPosition().z, 3, 1e-5f);
    EXPECT_NEAR(t.position().x, 11, 1e-5f);
    EXPECT_NEAR(t.localEulerAngles().y, 90, 1e-3f);
    EXPECT_NEAR(t.localScale().x, 2, 1e-5f);
    EXPECT_EQ(probe->subscribes, 1);
}

TEST(EntityCoreTest, DataOfAnotherTypeIsRefusedAndLeavesTheInstanceAsItWas) {
    ShellWorld fw;
    NotEntityData other;
    const std::string asset = AssetUtility::GetEntityAsset("Test/Plain");
    // The user data is passed as a bare address, so other has to live until the step below has
    // finished the show.
    fw.entities().ShowEntity<ProbeEntity>(-50, asset, "Misc", 0, &other);
    // The capture starts before the step, because the error is logged when the show completes and
    // not when it is requested.
    engine::Log::Capture log;
    fw.Step();

    ProbeEntity* probe = fw.Probe(-50);
    ASSERT_TRUE(probe);  // shown all the same, with no data
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Entity data is invalid."));
    EXPECT_EQ(probe->Data(), nullptr);
    EXPECT_EQ(probe->TypeId(), 0);
    // The instance keeps the name that came with its asset, because the "[Entity id]" name is set
    // only from valid data.
    EXPECT_EQ(probe->Name(), "Plain");
    EXPECT_EQ(probe->subscribes, 0);
}

TEST(EntityCoreTest, APooledEntityUnsubscribesAtEachHideAndSubscribesAtEachShow) {
    ShellWorld fw;
    ProbeEntity* probe = fw.ShowAndStep(fw.Data());
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->subscribes, 1);
    EXPECT_EQ(probe->unsubscribes, 0);

    probe->HideSelf();
    // No step lies between the hide and this check: the id is released and the events are
    // unsubscribed before HideSelf returns. The probe pointer stays usable, as the instance is
    // pooled and not destroyed.
    EXPECT_FALSE(fw.entities().HasEntity(-1));
    EXPECT_EQ(probe->unsubscribes, 1);
    EXPECT_EQ(probe->subscribes, 1);

    // The next show of that asset takes the same instance and logic, with the new id and data.
    auto second = fw.Data();
    // The same address proves the reuse. Its counters then read two subscribes to one unsubscribe,
    // so the second show added exactly one subscription.
    ASSERT_EQ(fw.ShowAndStep(second), probe);
    EXPECT_EQ(probe->Name(), "[Entity -2]");
    EXPECT_EQ(probe->Data(), second.get());
    EXPECT_EQ(probe->subscribes, 2);
    EXPECT_EQ(probe->unsubscribes, 1);
}

TEST(EntityCoreTest, HideSelfOnAnEntityNoLongerShownDoesNothing) {
    ShellWorld fw;
    ProbeEntity* probe = fw.ShowAndStep(fw.Data());
    ASSERT_TRUE(probe);
    probe->HideSelf();
    ASSERT_EQ(probe->unsubscribes, 1);

    engine::Log::Capture log;
    probe->HideSelf();
    EXPECT_EQ(probe->unsubscribes, 1);
    EXPECT_TRUE(log.lines().empty());
    // The journal holds one show and one hide; the second HideSelf left no entry.
    EXPECT_EQ(shelltest::EntityJournal(), (std::vector<std::string>{"show -1 frame 2", "hide -1 frame 2"}));
}

TEST(EntityCoreTest, TheAnimatorIsTheFirstClipPlayerOnAnActiveChild) {
    ShellWorld fw;
    fw.ShowProbe(fw.Data(kAnimatedType));
    fw.ShowProbe(fw.Data());
    fw.Step();

    ProbeEntity* animated = fw.Probe(-1);
    ASSERT_TRUE(animated);
    ASSERT_TRUE(animated->CachedAnimator());
    // The child's name tells which object the player was found on. The plain asset has none, and
    // its animator stays null without failing the show.
    EXPECT_EQ(animated->CachedAnimator()->gameObject().name(), "Rig");
    ASSERT_TRUE(fw.Probe(-2));
    EXPECT_EQ(fw.Probe(-2)->CachedAnimator(), nullptr);
}

TEST(EntityCoreTest, TemplatesTagCollidersWithTheirOwnerKindAndNumber) {
    engine::World world;
    engine::ComponentRegistry registry;
    RegisterGameShellComponents(registry);
    // The root's "id" is what the trigger's "ref" resolves to. An outputType may be written as a
    // name or as a number, and the gate leaves out owner and id to show their defaults.
    const char* text = R"({
      "name": "Dispenser", "id": "root",
      "components": [{"type": "Frimble"}],
      "children": [
        {"name": "Trigger", "components": [
          {"type": "EntityOutput", "fields": {"owner": {"ref": "root"}, "outputType": "Cream", "id": 3}}]},
        {"name": "Gate", "components": [{"type": "EntityOutput", "fields": {"outputType": 66}}]}
      ]
    })";
    std::string error;
    engine::TemplatePtr t = engine::CompileTemplateText(text, "Dispenser.template", registry, &error);
    ASSERT_TRUE(t) << error;
    // Compiling can succeed and still record problems, so an empty list is checked as well as the
    // pointer.
    EXPECT_TRUE(t->problems().empty()) << t->problems().front();
    engine::GameObject* root = engine::Instantiate(world, *t);
    ASSERT_TRUE(root);
    EXPECT_TRUE(root->GetComponent<Frimble>());

    auto* trigger = root->transform().GetChild(0)->gameObject().GetComponent<EntityOutput>();
    ASSERT_TRUE(trigger);
    EXPECT_EQ(trigger->Owner(), &root->transform());
    EXPECT_EQ(trigger->OutputType(), EntityOutputType::Cream);
    EXPECT_EQ(trigger->Id(), 3);
    auto* gate = root->transform().GetChild(1)->gameObject().GetComponent<EntityOutput>();
    // The number 66 in the template arrives as UpgradeLower, so renumbering the enum would change
    // what existing templates mean.
    EXPECT_EQ(gate->OutputType(), EntityOutputType::UpgradeLower);
    EXPECT_EQ(gate->Owner(), nullptr);
    EXPECT_EQ(gate->Id(), 0);
}

TEST(EntityCoreTest, EveryLogicTheShowsUseAndTheContactTagHaveTheirTypeName) {
    engine::ComponentRegistry registry;
    RegisterGameShellComponents(registry);
    // Templates refer to components by these strings, so renaming a registered type breaks every
    // template that uses the old name.
    for (const char* name :
         {"EntityOutput", "Effect", "RewardCoinEffect", "Hand", "Frimble", "FrimbleLower", "FrimbleUpper",
          "PropFrimble", "CameraPoint", "SkinDisplay", "ObjectModel", "MaterialCollection",
          "RendererCollection", "MeshCollection", "TextureCollection"})
        EXPECT_TRUE(registry.Find(name)) << name;
}

}  // namespace
