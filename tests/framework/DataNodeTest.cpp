/*
 * Exercises a tree of named nodes addressed by path, each of which may hold one value in a box
 * from the ReferencePool. Setting a value creates the nodes along the path, while reading creates
 * none. The tree gives a box back to the pool when its value is replaced or its node removed, so a
 * pointer from GetData is good only until then.
 */
#include <gtest/gtest.h>

#include "FrameworkFixture.h"
#include "framework/data/DataNodeComponent.h"

using namespace framework;
using framework::testing::TestFramework;

namespace {

TEST(DataNodeComponent, ValuesAreSetAndReadByDottedPath) {
    TestFramework fw;
    auto& nodes = fw.Add<DataNodeComponent>();
    nodes.SetData<VarBoolean>("Game.SkipMenu", true);
    nodes.SetData<VarInt32>("Level.FrimblePartCount", 0);
    nodes.SetData<VarVector3>("UI.CoinFlyEndPos", engine::Vector3(1, 2, 3));
    nodes.SetData<VarInt32Array>("Level.Seed", {70101, 70203});

    EXPECT_TRUE(nodes.GetDataValue<VarBoolean>("Game.SkipMenu"));
    EXPECT_EQ(nodes.GetData<VarVector3>("UI.CoinFlyEndPos")->Value(), engine::Vector3(1, 2, 3));
    // '/' separates the parts of a path just as '.' does.
    EXPECT_EQ(nodes.GetData<VarInt32Array>("Level/Seed")->Value(), (std::vector<int32_t>{70101, 70203}));
    EXPECT_EQ(nodes.GetNode("Level")->ChildCount(), 2u);
    EXPECT_EQ(nodes.GetNode("Level.Seed")->FullName(), "Level.Seed");
    // The empty part between two dots is ignored, so both paths lead to one node.
    EXPECT_EQ(nodes.GetNode("Game..SkipMenu"), nodes.GetNode("Game.SkipMenu"));

    VarInt32* count = nodes.GetData<VarInt32>("Level.FrimblePartCount");
    // The old value is read while the argument is worked out, before SetData replaces the box.
    // After the call, count serves merely as an identity to ask the pool about.
    nodes.SetData<VarInt32>("Level.FrimblePartCount", count->Value() + 4);
    EXPECT_FALSE(ReferencePool::IsInUse(count));  // the replaced box went back to the pool
    EXPECT_EQ(nodes.GetDataValue<VarInt32>("Level.FrimblePartCount"), 4);
}

TEST(DataNodeComponent, ReadingWhatNobodySetGivesNothing) {
    TestFramework fw;
    auto& nodes = fw.Add<DataNodeComponent>();
    EXPECT_EQ(nodes.GetData("Level.FirstComplete"), nullptr);
    EXPECT_EQ(nodes.GetData<VarBoolean>("Level.FirstComplete"), nullptr);
    EXPECT_FALSE(nodes.GetDataValue<VarBoolean>("Level.FirstComplete"));
    EXPECT_EQ(nodes.GetDataValue<VarInt32>("Star.CurrentLevelCount", -1), -1);
    // The reads above left no node behind.
    EXPECT_EQ(nodes.GetNode("Level.FirstComplete"), nullptr);
    EXPECT_FALSE(nodes.RemoveNode("Nope.Nothing"));
    // A node that exists with a value of another kind also reads as nothing of the asked kind.
    nodes.SetData<VarInt32>("Star.CurrentLevelCount", 3);
    EXPECT_EQ(nodes.GetData<VarBoolean>("Star.CurrentLevelCount"), nullptr);
    // A path node made on the way holds no value.
    nodes.SetData<VarBoolean>("A.B.C", true);
    EXPECT_EQ(nodes.GetData("A.B"), nullptr);
}

TEST(DataNodeComponent, ObjectValuesAndRemovalHandTheBoxesBack) {
    struct CameraPoint : engine::Behaviour {};
    TestFramework fw;
    auto& nodes = fw.Add<DataNodeComponent>();
    engine::GameObject& object = fw.world.CreateGameObject("point");
    CameraPoint& point = object.AddComponent<CameraPoint>();
    // The reference is kept so the pool can be asked about this box after its node is gone.
    VarObject& box = nodes.SetData<VarObject>("Player.CameraPoint.EntityLogic", ObjectRef(&point));
    EXPECT_EQ(nodes.GetData<VarObject>("Player.CameraPoint.EntityLogic")->Value().As<CameraPoint>(), &point);
    fw.world.Destroy(object);
    // The node still holds the box, but the point it names is gone.
    EXPECT_EQ(nodes.GetData<VarObject>("Player.CameraPoint.EntityLogic")->Value().As<CameraPoint>(), nullptr);

    // Removing a node takes its whole subtree along: the box sits one level lower, in EntityLogic.
    // The parent, Player, stays.
    EXPECT_TRUE(nodes.RemoveNode("Player.CameraPoint"));
    EXPECT_FALSE(ReferencePool::IsInUse(&box));
    EXPECT_NE(nodes.GetNode("Player"), nullptr);
    EXPECT_EQ(nodes.GetNode("Player.CameraPoint"), nullptr);
    EXPECT_FALSE(nodes.RemoveNode(""));  // the root stays
}

}  // namespace
