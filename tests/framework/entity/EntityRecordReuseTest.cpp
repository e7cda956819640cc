// The manager keeps the records of finished and discarded loads for later shows: what a record
// carried must never reach the show that gets it next.
#include <gtest/gtest.h>

#include "tests/framework/entity/EntityTestSupport.h"

using namespace entitytest;

namespace {

TEST(EntityRecordReuse, ADiscardedLoadLetsGoOfItsDataAndTheNextShowCarriesOnlyItsOwn) {
    EntityWorld fw;
    auto owned = std::make_shared<PartData>(PartData{{0, 1, 0}, "discarded"});
    std::weak_ptr<PartData> watch = owned;
    fw.entities.ShowEntity<TestLogic>(-1, kPart, "Player", 0, std::move(owned));
    fw.entities.HideEntity(-1);
    EXPECT_TRUE(watch.expired());  // the record is kept, its data is not

    // The next shows take the kept records: other ids, assets, groups and data.
    PartData data{{}, "second"};
    fw.entities.ShowEntity<TestLogic>(-2, kCone, "Effect", 0, ObjectRef(&data));
    fw.entities.ShowEntity<TestLogic>(-3, kTop, "Player");
    fw.Step();
    ASSERT_EQ(fw.shows.size(), 2u);
    EXPECT_EQ(fw.shows[0].entityId, -2);
    EXPECT_EQ(fw.shows[0].asset, kCone);
    EXPECT_EQ(fw.shows[0].group, "Effect");
    EXPECT_TRUE(fw.shows[0].userData.RefersTo(&data));
    EXPECT_EQ(fw.Logic(-2)->tag, "second");
    EXPECT_EQ(fw.shows[1].entityId, -3);
    EXPECT_EQ(fw.shows[1].asset, kTop);
    EXPECT_FALSE(fw.shows[1].userData);
    EXPECT_EQ(fw.Logic(-3)->tag, "");
    EXPECT_FALSE(fw.entities.HasEntity(-1));

    // Hidden and shown again, the ids take kept map entries: each finds its own entity.
    Entity* cone = fw.entities.GetEntity(-2);
    fw.entities.HideEntity(-2);
    fw.entities.HideEntity(-3);
    fw.entities.ShowEntity<TestLogic>(-4, kCone, "Effect");
    fw.Step();
    EXPECT_EQ(fw.entities.EntityCount(), 1u);
    EXPECT_EQ(fw.entities.GetEntity(-4), cone);  // the pooled instance, under its new id
    EXPECT_EQ(fw.entities.GetEntity(-2), nullptr);
    EXPECT_EQ(fw.entities.GetEntity(-3), nullptr);
}

TEST(EntityRecordReuse, AManagerGoneWithLoadsOutHearsNothingOfThem) {
    EntityWorld fw;
    // In frame 1, after the asset loads: a second show goes out and the manager is destroyed at
    // the frame's end, with that load still out.
    fw.events.Subscribe(ShowEntitySuccessEventArgs::EventId(), [&fw](const ObjectRef&, const EventArgs& e) {
        if (static_cast<const ShowEntitySuccessEventArgs&>(e).EntityId() != -1)
            return;
        fw.entities.ShowEntity<TestLogic>(-2, kCone, "Player");
        fw.world.Destroy(fw.entities);
    });
    fw.entities.ShowEntity<TestLogic>(-1, kPart, "Player");
    fw.Step();
    ASSERT_EQ(fw.shows.size(), 1u);
    Journal().clear();
    fw.Step(3);  // the load's answer would arrive now; nobody is there to take it
    EXPECT_EQ(fw.shows.size(), 1u);
    EXPECT_TRUE(Journal().empty());
}

}  // namespace
