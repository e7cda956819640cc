/*
 * Tests how entities are attached to one another and how their instances are pooled once hidden.
 * Attaching changes both the entity links and the transform hierarchy, and the callbacks go to a
 * journal whose order is checked. Hiding returns an instance to its group, which keeps it for
 * reuse until capacity or age releases it, unless it is locked. Frames have to be stepped by hand
 * for the release timer to advance and for released objects to be destroyed.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/framework/entity/EntityTestSupport.h"

using namespace entitytest;
using engine::Vector3;

namespace {

// A part (-1) with its cone (-2) attached at "Points/ConePoint" and a top (-3) attached at the
// cone's "TopPoint"; each shown with a local offset.
struct Frimble : EntityWorld {
    // These are members because ShowEntity is given their addresses, so they have to stay in place
    // while the entities are shown.
    PartData part{{0, 0, 10}, "part"};
    PartData cone{{0, 0.25f, 0}, "cone"};
    PartData top{{0, 0, 0}, "top"};

    // A frame is run between showing and attaching, since AttachEntity refuses an id it can not
    // find. The two attachments then add exactly four journal entries, which the first test reads
    // from the end of the journal.
    Frimble() {
        entities.ShowEntity<TestLogic>(-1, kPart, "Player", 0, ObjectRef(&part));
        entities.ShowEntity<TestLogic>(-2, kCone, "Player", 0, ObjectRef(&cone));
        entities.ShowEntity<TestLogic>(-3, kTop, "Player", 0, ObjectRef(&top));
        Step();
        entities.AttachEntity(-2, -1, "Points/ConePoint");
        entities.AttachEntity(-3, -2, "TopPoint");
    }
};

TEST(EntityAttach, AttachingMovesTheChildUnderThePathKeepingItsLocalPose) {
    Frimble fw;
    TestLogic* part = fw.Logic(-1);
    TestLogic* cone = fw.Logic(-2);
    engine::Transform* conePoint = part->CachedTransform().Find("Points/ConePoint");
    ASSERT_NE(conePoint, nullptr);
    EXPECT_EQ(cone->CachedTransform().parent(), conePoint);
    // The offset given when the cone was shown is now measured from the cone point: attaching
    // keeps the local position, not the world one.
    EXPECT_EQ(cone->CachedTransform().localPosition(), Vector3(0, 0.25f, 0));
    // Part at z 10, its cone point 1 up, the cone 0.25 above that.
    EXPECT_NEAR(cone->CachedTransform().position().y, 1.25f, 1e-5f);
    EXPECT_NEAR(cone->CachedTransform().position().z, 10.0f, 1e-5f);

    EXPECT_EQ(fw.entities.GetParentEntity(-2), fw.entities.GetEntity(-1));
    EXPECT_EQ(fw.entities.GetChildEntities(-1), (std::vector<Entity*>{fw.entities.GetEntity(-2)}));
    EXPECT_EQ(fw.entities.GetParentEntity(-1), nullptr);
    // The parent hears of the child first, then the child of its parent.
    std::vector<std::string> attach(Journal().end() - 4, Journal().end());
    EXPECT_EQ(attach,
              (std::vector<std::string>{"OnAttached Part <- Cone at ConePoint", "OnAttachTo Cone -> Part",
                                        "OnAttached Cone <- Top at TopPoint", "OnAttachTo Top -> Cone"}));

    Journal().clear();
    fw.entities.DetachEntity(-2);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"OnDetached Part <- Cone", "OnDetachFrom Cone -> Part"}));
    // A detached entity goes back under the root of its group. Its local offset is kept again, so
    // its world position no longer follows the part.
    EXPECT_EQ(cone->CachedTransform().parent(),
              &fw.entities.GetEntityGroup("Player")->InstanceRoot()->transform());
    EXPECT_EQ(cone->CachedTransform().localPosition(), Vector3(0, 0.25f, 0));
    EXPECT_TRUE(fw.entities.GetChildEntities(-1).empty());
    EXPECT_EQ(fw.entities.GetParentEntity(-3), fw.entities.GetEntity(-2));  // the top stays on the cone
}

TEST(EntityAttach, HidingAnEntityHidesWhatIsAttachedToItFirst) {
    Frimble fw;
    Journal().clear();
    fw.entities.HideEntity(-1);
    // The chain is taken down from its far end: the top is detached, hidden and recycled before
    // the cone, and the cone before the part. So no entity is hidden while something is still
    // attached to it.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"OnDetached Cone <- Top", "OnDetachFrom Top -> Cone",
                                                   "OnHide Top", "OnDisable top cream", "OnRecycle Top",  //
                                                   "OnDetached Part <- Cone", "OnDetachFrom Cone -> Part",
                                                   "OnHide Cone", "OnDisable cone", "OnRecycle Cone",  //
                                                   "OnHide Part", "OnDisable part body", "OnRecycle Part"}));
    EXPECT_EQ(fw.entities.EntityCount(), 0u);
    // Each instance went back under its group, where the next show finds it.
    auto* group = fw.entities.GetEntityGroup("Player")->InstanceRoot();
    // Recycled instances are switched off, not destroyed. The three children are those of the
    // part, the cone and the top.
    for (const auto& child : group->children())
        EXPECT_FALSE(child->activeSelf()) << child->name();
    EXPECT_EQ(group->children().size(), 3u);
}

TEST(EntityAttach, ReattachingATopCarriesItToTheNewCone) {
    Frimble fw;
    PartData cone2{{0, 0, 0}, "cone2"};
    fw.entities.ShowEntity<TestLogic>(-4, kCone, "Player", 0, ObjectRef(&cone2));
    fw.Step();
    // No detach is needed first: attaching to a new parent also takes the top off the old cone's
    // list of children.
    fw.entities.AttachEntity(-3, -4, "TopPoint");
    EXPECT_EQ(fw.entities.GetParentEntity(-3), fw.entities.GetEntity(-4));
    EXPECT_TRUE(fw.entities.GetChildEntities(-2).empty());
    EXPECT_EQ(fw.Logic(-3)->CachedTransform().parent(), fw.Logic(-4)->CachedTransform().Find("TopPoint"));
}

TEST(EntityAttach, BadAttachmentsAreRefusedWithAMessage) {
    Frimble fw;
    engine::Log::Capture capture;
    fw.entities.AttachEntity(-1, -1);
    fw.entities.AttachEntity(-9, -1);
    fw.entities.AttachEntity(-1, -9);
    // The top hangs on the cone and the cone on the part, so this link would close a loop from -1
    // to -3 to -2 and back to -1.
    fw.entities.AttachEntity(-1, -3);  // the part under its own top
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "child entity id equals to parent entity id"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Can not find child entity '-9'"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Can not find parent entity '-9'"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "under its own attached entity"));
    // A refused call changes no links; the part still has no parent.
    EXPECT_EQ(fw.entities.GetParentEntity(-1), nullptr);

    // A path the parent lacks falls back to the parent's root.
    fw.entities.AttachEntity(-3, -1, "Points/Nowhere");
    // This is a warning and not an error, because the attachment still takes place, only at
    // another transform.
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "Can not find transform path 'Points/Nowhere'"));
    EXPECT_EQ(fw.Logic(-3)->CachedTransform().parent(), &fw.Logic(-1)->CachedTransform());
}

TEST(EntityAttach, HideAllLoadedEntitiesLeavesNothingShown) {
    Frimble fw;
    // This one is in a second group, so the test also shows that hiding all is not limited to one
    // group.
    fw.entities.ShowEntity<TestLogic>(-5, kTop, "Effect");
    fw.Step();
    fw.entities.HideAllLoadedEntities();
    EXPECT_EQ(fw.entities.EntityCount(), 0u);
    for (int id : {-1, -2, -3, -5})
        EXPECT_EQ(fw.entities.GetEntity(id), nullptr);
    EXPECT_EQ(fw.entities.GetEntityGroup("Player")->EntityCount(), 0u);
    EXPECT_EQ(fw.entities.GetEntityGroup("Effect")->EntityCount(), 0u);
}

TEST(EntityPool, ALockedInstanceIsNeverReleased) {
    EntityWorld fw;
    // The capacity is 1 and the expiry time 60 seconds. The test runs only a few frames, so age
    // plays no part and going over capacity is the only cause of release.
    fw.entities.AddEntityGroup("Road", 1.0f, 1, 60.0f, 0);
    for (int id : {-1, -2, -3})
        fw.entities.ShowEntity<TestLogic>(id, kCone, "Road");
    fw.Step();
    // A plain pointer is enough here, since the lock keeps this instance alive until its address
    // is compared at the end.
    engine::GameObject* locked = &fw.Logic(-2)->gameObject();
    fw.entities.SetInstanceLocked(*fw.Logic(-2), true);
    // The weak references turn false when their objects are destroyed, so they can be tested
    // afterwards without touching freed memory.
    engine::WeakRef<engine::GameObject> first(&fw.Logic(-1)->gameObject());
    engine::WeakRef<engine::GameObject> third(&fw.Logic(-3)->gameObject());

    // Three instances over a capacity of one: each hidden, unlocked one is released.
    for (int id : {-1, -2, -3})
        fw.entities.HideEntity(id);
    fw.Step();  // released instances are destroyed at the end of the frame
    EXPECT_FALSE(first);
    EXPECT_FALSE(third);
    EXPECT_EQ(fw.entities.GetEntityGroup("Road")->InstanceCount(), 1u);

    fw.entities.ShowEntity<TestLogic>(-4, kCone, "Road");
    fw.Step();
    // The lock prevents release, not reuse: the next show in the group gets the very same object.
    EXPECT_EQ(&fw.Logic(-4)->gameObject(), locked);
}

TEST(EntityPool, UnusedInstancesExpireOnTheReleaseInterval) {
    EntityWorld fw;
    // Two instances are well below the capacity of 16, so only age can release them: unused for
    // more than 1 second, looked at every half second.
    fw.entities.AddEntityGroup("Prop", 0.5f, 16, 1.0f, 0);
    fw.entities.ShowEntity<TestLogic>(-1, kCone, "Prop");
    fw.entities.ShowEntity<TestLogic>(-2, kCone, "Prop");
    fw.Step();
    engine::WeakRef<engine::GameObject> plain(&fw.Logic(-1)->gameObject());
    engine::WeakRef<engine::GameObject> kept(&fw.Logic(-2)->gameObject());
    // Both instances are hidden in the same frame and age alike, so the lock is the only
    // difference between the one that goes and the one that stays.
    fw.entities.SetInstanceLocked(*fw.Logic(-2), true);
    fw.entities.HideEntity(-1);
    fw.entities.HideEntity(-2);
    fw.Step(50);  // 0.83 s unused: not expired yet
    EXPECT_TRUE(plain);
    // 90 frames make 1.5 seconds in all, which leaves room for a check at the half-second interval
    // after the 1 second expiry.
    fw.Step(40);  // past 1 s, and a release check has come
    EXPECT_FALSE(plain);
    EXPECT_TRUE(kept);
}

}  // namespace
