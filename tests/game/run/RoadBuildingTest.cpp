// The road builder: where the segments and the finish road go, which seed it builds, and how each
// segment hands its dispensers their ids.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/util/Random.h"
#include "framework/core/ReferencePool.h"
#include "framework/core/Variable.h"
#include "framework/data/DataNodeComponent.h"
#include "framework/data/DataTableComponent.h"
#include "game/run/entities/PropFrimble.h"
#include "game/run/entities/SingleRoad.h"
#include "game/run/finish/SuccessRoad.h"
#include "game/run/gears/GearCandy.h"
#include "game/run/gears/GroupSplit.h"
#include "game/run/gears/ISetRandom.h"
#include "game/run/road/PropFrimbleGenerator.h"
#include "game/shell/Constant.h"
#include "game/shell/datatable/DREntity.h"
#include "game/shell/datatable/DRRoad.h"
#include "game/shell/entity/EntityExtension.h"
#include "tests/game/run/RunFixture.h"

namespace frimble::runtest {
namespace {

// Offers only what dealing needs: an x whose sign gives the side, and a place to keep the id. The
// id starts at 0, below each valid id, so a gear that was passed over fails the range checks.
class FakeGear final : public ISetRandom {
public:
    explicit FakeGear(float x) : x_(x) {}
    engine::Vector3 GetPosition() const override { return {x_, 0, 0}; }
    void SetRandom(int tId) override { id = tId; }
    int id = 0;

private:
    float x_;
};

struct Dealt {
    std::vector<int> left, right;
};

// Deals ids to a row of fake gears and returns them by side, in row order. Even places go left
// while leftCount exceeds i / 2, the others right: 12 and 12 alternate, 0 and 2 give two on the
// right, 1 and 0 give one on the left.
Dealt Deal(int leftCount, int rightCount, int randomCount, const std::vector<int>& exclude) {
    std::vector<FakeGear> gears;
    for (int i = 0; i < leftCount + rightCount; ++i)
        gears.emplace_back(i % 2 == 0 && leftCount > i / 2 ? -1.35f : 1.35f);
    // Pointers are taken only once the vector is full, since adding another gear could move the
    // earlier ones and leave these dangling.
    std::vector<ISetRandom*> group;
    for (FakeGear& g : gears)
        group.push_back(&g);
    SingleRoad::InitGear(group, randomCount, exclude);
    Dealt d;
    for (const FakeGear& g : gears)
        (g.GetPosition().x < 0 ? d.left : d.right).push_back(g.id);
    return d;
}

TEST(RoadIds, EachKindDealsItsHalvesDisjointIdsAndNeighboursOnASideDiffer) {
    // A fixed seed makes the draws repeat from run to run, so a failure can be reproduced.
    engine::Random::InitState(11);
    struct Case {
        const char* kind;
        int count;
        std::vector<int> exclude;
        size_t leftIds;
    };
    // The left share is half the full count rounded down, taken before the exclusions: candy has 3
    // / 2 = 1, top 5 / 2 = 2. The cone has 8 / 2 = 4 out of the six ids left after 1 and 2 are
    // excluded, so the right gets two.
    for (const Case& c : {Case{"cream", 6, {}, 3}, Case{"candy", 3, {}, 1}, Case{"fruit", 4, {}, 2},
                          Case{"top", 5, {1}, 2}, Case{"cone", 8, {1, 2}, 4}}) {
        for (int round = 0; round < 20; ++round) {
            const Dealt d = Deal(12, 12, c.count, c.exclude);
            const std::set<int> left(d.left.begin(), d.left.end());
            const std::set<int> right(d.right.begin(), d.right.end());
            // An upper bound only, because twelve random draws need not hit each id of the half.
            EXPECT_LE(left.size(), c.leftIds) << c.kind;
            for (int id : left) {
                EXPECT_EQ(right.count(id), 0u) << c.kind << " id " << id << " on both sides";
                EXPECT_TRUE(std::find(c.exclude.begin(), c.exclude.end(), id) == c.exclude.end()) << c.kind;
                EXPECT_GE(id, 1);
                EXPECT_LE(id, c.count);
            }
            for (const std::vector<int>* side : {&d.left, &d.right}) {
                // A side with a single id, such as candy's left, can only repeat it, so the rule
                // about neighbours applies from two ids on.
                if ((side == &d.left ? left : right).size() < 2)
                    continue;
                for (size_t i = 1; i < side->size(); ++i)
                    EXPECT_NE((*side)[i], (*side)[i - 1]) << c.kind;
            }
        }
    }
}

TEST(RoadIds, TheConesLeftHalfHoldsFourOfThreeToEightAndTheRightTheOtherTwo) {
    engine::Random::InitState(3);
    std::set<int> left, right;
    // Forty gears a side give each id ample chance to turn up, so the sizes can be checked exactly
    // here.
    const Dealt d = Deal(40, 40, 8, {1, 2});
    left.insert(d.left.begin(), d.left.end());
    right.insert(d.right.begin(), d.right.end());
    EXPECT_EQ(left.size(), 4u);
    EXPECT_EQ(right.size(), 2u);
    std::set<int> all = left;
    all.insert(right.begin(), right.end());
    EXPECT_EQ(all, (std::set<int>{3, 4, 5, 6, 7, 8}));
}

TEST(RoadIds, TwoTopGatesOnTheRightGetTheRightHalfsTwoIds) {
    engine::Random::InitState(5);
    for (int round = 0; round < 20; ++round) {
        // Without id 1 the ids 2 to 5 remain, two for each half. Two neighbours may not match, so
        // both ids of the right half must appear in each round.
        const Dealt d = Deal(0, 2, 5, {1});
        ASSERT_EQ(d.right.size(), 2u);
        EXPECT_NE(d.right[0], d.right[1]);
        for (int id : d.right) {
            EXPECT_GE(id, 2);
            EXPECT_LE(id, 5);
        }
    }
}

TEST(RoadIds, AKindWithoutDispensersTakesNoSplitFromThePool) {
    // The acquire count only grows and is shared by the whole process, so it is compared with its
    // value at the start. The count in use must be back at 0, which shows that each split was
    // released after dealing.
    const size_t before = framework::ReferencePool::GetInfo<GroupSplit>().acquireCount;
    SingleRoad::InitGear({}, 8, {1, 2});
    EXPECT_EQ(framework::ReferencePool::GetInfo<GroupSplit>().acquireCount, before);
    Deal(1, 0, 3, {});
    EXPECT_EQ(framework::ReferencePool::GetInfo<GroupSplit>().acquireCount, before + 1);
    EXPECT_EQ(framework::ReferencePool::GetInfo<GroupSplit>().usingCount, 0u);
}

TEST(RoadIds, ADrawOfOneIdOrAllAlikeKeepsIt) {
    // With nothing but the given id to choose from, the draw returns it and does not search on for
    // another. An empty list gives 0, whatever id is passed.
    EXPECT_EQ(SingleRoad::GetRandomId({4}, 4), 4);
    EXPECT_EQ(SingleRoad::GetRandomId({4, 4, 4}, 4), 4);
    EXPECT_EQ(SingleRoad::GetRandomId({}, 3), 0);
}

class RoadBuildingTest : public RunFixture {
protected:
    // Builds on the base options and changes just the one that loads the roads.
    RunOptions Options() const override {
        RunOptions options = RunFixture::Options();
        options.withRoads = true;
        return options;
    }
    LevelControl& Roads() { return Game().GetLevelControl(); }
};

TEST_F(RoadBuildingTest, RoadsFollowEachOtherByTheirLengthsAndTheFinishStandsFifteenPastTheLast) {
    ASSERT_TRUE(run->WaitForRoads());
    auto* tables = GameEntry::DataTable.Get();
    auto* roads = tables->GetDataTable<DRRoad>();
    auto* entities = tables->GetDataTable<DREntity>();
    ASSERT_TRUE(roads && entities);
    // The lengths 100 and 120 come from these rows, while the entity rows point the new types at
    // road assets that already exist. The spacing checked below thus follows the table.
    ASSERT_TRUE(roads->AddDataRow("\t79101\tshort\t100"));
    ASSERT_TRUE(roads->AddDataRow("\t79102\tlong\t120"));
    ASSERT_TRUE(entities->AddDataRow("\t79101\tshort\tRoad/Road_70201"));
    ASSERT_TRUE(entities->AddDataRow("\t79102\tlong\tRoad/Road_70301"));
    // Marks the border between the roads the run already has and the ones built next. Serial ids
    // count downwards, so the new entities are those with ids below this one and the loop skips
    // the rest.
    const int firstNewId = EntityExtension::GenerateSerialId(*GameEntry::Entity.Get());
    Roads().CreateLevel({79101, 79102, 79101});
    run->Step(5);
    std::vector<float> z;
    float finishZ = 0;
    for (framework::Entity* entity : GameEntry::Entity.Get()->GetAllLoadedEntities()) {
        if (entity->Id() >= firstNewId)
            continue;
        if (auto* road = dynamic_cast<SingleRoad*>(entity->Logic()))
            z.push_back(road->CachedTransform().position().z);
        if (auto* finish = dynamic_cast<SuccessRoad*>(entity->Logic()))
            finishZ = finish->CachedTransform().position().z;
    }
    // Sorted so that the order in which the entities loaded does not matter. The first road stands
    // at 10, the next at 10 + 100 = 110 and the third at 110 + 120 = 230; the finish is at 230 +
    // 100 + 15 = 345.
    std::sort(z.begin(), z.end());
    EXPECT_EQ(z, (std::vector<float>{10, 110, 230}));
    EXPECT_EQ(finishZ, 345);
}

TEST_F(RoadBuildingTest, AStoredSeedIsRebuiltUnchangedUnlessItIsReset) {
    auto* nodes = GameEntry::DataNode.Get();
    const std::vector<int> stored{70802, 70201, 70802};
    nodes->SetData<framework::VarBoolean>(Constant::DataNode::ResetLevelSeed, false);
    nodes->SetData<framework::VarInt32Array>(Constant::DataNode::LevelSeed, stored);
    // Asked twice, since reading the stored seed must neither use it up nor change it.
    EXPECT_EQ(Roads().GetOrCreateSeed(), stored);
    EXPECT_EQ(Roads().GetOrCreateSeed(), stored);

    // With the reset on, the stored seed is ignored although it is still there. The level's own
    // list takes its place and is written back to the node.
    nodes->SetData<framework::VarBoolean>(Constant::DataNode::ResetLevelSeed, true);
    const std::vector<int> level1{70202, 70301, 70402, 70501};
    EXPECT_EQ(Roads().GetOrCreateSeed(), level1);
    EXPECT_EQ(nodes->GetDataValue<framework::VarInt32Array>(Constant::DataNode::LevelSeed), level1);
}

TEST_F(RoadBuildingTest, EverySegmentSpawnsItsPickupsDealsItsDispensersAndTakesItsName) {
    ASSERT_TRUE(run->WaitForRoads());
    run->Step(3);
    size_t markers = 0;
    int tagged = 0;
    for (SingleRoad* road : run->Roads()) {
        EXPECT_EQ(road->gameObject().name(), "Road_" + std::to_string(road->TypeId()));
        // Inactive objects are included, as a marker that has spawned is switched off and would
        // otherwise be missed.
        for (const auto* marker : road->gameObject().GetComponentsInChildren<PropFrimbleGenerator>(true)) {
            EXPECT_FALSE(marker->gameObject().activeSelf()) << "a marker that spawned switches itself off";
            ++markers;
        }
        // Only active objects are searched here, unlike the markers. The comparison adds 1 for
        // each pickup tag with id 1 and 0 for other tags.
        for (const auto* output : road->gameObject().GetComponentsInChildren<EntityOutput>())
            tagged += output->OutputType() == EntityOutputType::Prop && output->Id() == 1;
        for (const auto* gear : road->gameObject().GetComponentsInChildren<GearCandy>(true)) {
            EXPECT_GE(gear->output->Id(), 1);
            EXPECT_LE(gear->output->Id(), 3);
        }
    }
    size_t pickups = 0;
    for (framework::Entity* entity : GameEntry::Entity.Get()->GetAllLoadedEntities())
        pickups += dynamic_cast<PropFrimble*>(entity->Logic()) != nullptr;
    // Keeps the equality below from passing on 0 == 0 when the segments hold no markers.
    EXPECT_GT(markers, 0u);
    EXPECT_EQ(pickups, markers);
    // The count is of pickup tags laid in the segments themselves; spawned pickups are entities of their own.
    EXPECT_EQ(
        GameEntry::DataNode.Get()->GetDataValue<framework::VarInt32>(Constant::DataNode::FrimblePartCount),
        tagged);
}

}  // namespace
}  // namespace frimble::runtest
