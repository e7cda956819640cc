// The camera point: what its show sets up, the damped follow of the hand with the sideways curve,
// and the stop at the finish. It is shown from the shipped template through the entity helpers,
// beside a camera rig built in code.
#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/AssetLoader.h"
#include "engine/core/Log.h"
#include "framework/core/Variable.h"
#include "framework/data/DataNodeComponent.h"
#include "game/run/entities/CameraPoint.h"
#include "game/run/entities/CameraPointData.h"
#include "game/shell/Constant.h"
#include "tests/game/run/CameraRigSupport.h"
#include "tests/game/shell/EntityShellSupport.h"

using namespace frimble;
using frimble::runtest::TestRig;
using frimble::shelltest::ShellWorld;

namespace {

constexpr int kCameraPointType = 40001;
constexpr float kFixedFrame = 0.02f;  // one fixed step per frame

struct PointWorld {
    ShellWorld fw;
    TestRig rig;
    framework::DataNodeComponent* nodes = nullptr;
    engine::Transform* hand = nullptr;

    PointWorld() {
        fw.world.Service<engine::AssetLoader>().SetRoots(engine::AssetRoots(
            {shelltest::FixtureRoot(), fw.folder.path(), std::string(FRIMBLE_SOURCE_DIR)}));
        std::string error;
        EXPECT_TRUE(fw.tables->GetDataTable<DREntity>()->AddDataRow("\t40001\tcamera point\tMisc/CameraPoint",
                                                                    &error))
            << error;
        nodes = &fw.root.AddComponent<framework::DataNodeComponent>();
        GameEntry::InitBuiltinComponents();
        rig = TestRig::Build(fw.world);
        hand = &fw.world.CreateGameObject("Hand").transform();
        Step();  // the rig starts
    }

    void Step() { fw.world.Step(kFixedFrame); }

    // Shows a point following the hand and steps the frame it arrives in (which has one fixed step).
    CameraPoint* Show() {
        const int id = EntityExtension::GenerateSerialId(fw.entities());
        EntityExtension::ShowCameraPoint(fw.entities(),
                                         std::make_shared<CameraPointData>(id, kCameraPointType, hand));
        Step();
        return Logic(id);
    }
    CameraPoint* Logic(int id) {
        framework::Entity* entity = fw.entities().GetEntity(id);
        return entity ? dynamic_cast<CameraPoint*>(entity->Logic()) : nullptr;
    }
    framework::ObjectRef Published() {
        auto* value = nodes->GetData<framework::VarObject>(Constant::DataNode::CameraPointEntityLogic);
        return value ? value->Value() : framework::ObjectRef();
    }
    engine::Vector3 At(const CameraPoint& point) const { return point.CachedTransform().position(); }
};

TEST(CameraPointTest, ShowPlacesThePointAtTheHandAndMakesTheRunCameraLiveAtOnce) {
    PointWorld w;
    w.hand->set_position({0, 0, 10});
    // An earlier camera had a long blend: the show must cut all the same.
    w.rig.rig->SetCamera(CameraType::MainEnd1, 2, nullptr, nullptr);
    w.Step();

    CameraPoint* point = w.Show();
    ASSERT_TRUE(point);
    EXPECT_NEAR(w.At(*point).y, 1.0f, 1e-5f);
    EXPECT_NEAR(w.At(*point).z, 10.0f - 3.67f, 1e-5f);
    EXPECT_EQ(point->CachedTransform().rotation(), engine::Quaternion::Identity());
    EXPECT_EQ(w.Published().As<CameraPoint>(), point);

    engine::VirtualCamera* run = w.rig.Virtual(CameraType::MainDefault);
    EXPECT_EQ(w.rig.rig->GetCurrentCamera(), run);
    EXPECT_EQ(run->follow.Get(), &point->CachedTransform());
    EXPECT_EQ(run->lookAt.Get(), &point->CachedTransform());
    EXPECT_EQ(w.rig.brain->defaultBlendTime, 0.0f);
    EXPECT_EQ(w.rig.brain->ActiveVirtualCamera(), run);
    EXPECT_FALSE(w.rig.brain->IsBlending());
    EXPECT_FLOAT_EQ(w.rig.MainX(), w.At(*point).x + 100.0f);
}

TEST(CameraPointTest, SidewaysTargetIsTheCurveAtTheHandsXOverTheRoadBorder) {
    PointWorld w;
    CameraPoint* point = w.Show();
    ASSERT_TRUE(point && point->Data());
    // The shipped curve runs straight from (-1, -1.8) to (1, 1.8).
    const struct {
        float handX, targetX;
    } cases[] = {{2.7f, 1.8f}, {0, 0}, {-2.7f, -1.8f}, {1.35f, 0.9f}, {-5.4f, -1.8f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.handX);
        const float before = w.At(*point).x;
        w.hand->set_position({c.handX, 0, 0});
        w.Step();
        EXPECT_NEAR(point->Data()->FollowPosition().x, c.targetX, 1e-4f);
        EXPECT_NEAR(w.At(*point).x, before + (c.targetX - before) * 0.2f, 1e-4f);
    }
}

TEST(CameraPointTest, FollowCoversAFifthOfTheRemainingDistancePerFixedStep) {
    PointWorld w;
    CameraPoint* point = w.Show();
    ASSERT_TRUE(point);
    const float startZ = w.At(*point).z;

    w.hand->set_position({0, 0, 5});
    w.Step();
    EXPECT_NEAR(w.At(*point).z - startZ, 1.0f, 1e-4f);
    w.Step();
    EXPECT_NEAR(w.At(*point).z - startZ, 1.8f, 1e-4f);
    // Per fixed step, not per frame: a short frame has none, a long one two.
    w.fw.world.Step(0.001f);
    EXPECT_NEAR(w.At(*point).z - startZ, 1.8f, 1e-4f);
    w.fw.world.Step(2 * kFixedFrame);
    EXPECT_NEAR(w.At(*point).z - startZ, 1.8f + 0.64f + 0.512f, 1e-4f);
}

TEST(CameraPointTest, AFreedPointStaysUntilTheNextPointFollows) {
    PointWorld w;
    CameraPoint* first = w.Show();
    ASSERT_TRUE(first);
    first->ChangeToFollowCamera(CameraType::MainEnd1, 1);  // the finish starts
    EXPECT_EQ(w.rig.brain->defaultBlendTime, 1.0f);
    first->Free();
    const engine::Vector3 resting = w.At(*first);
    w.hand->set_position({1, 0, 20});
    w.Step();
    w.Step();
    EXPECT_EQ(w.At(*first), resting);
    EXPECT_EQ(w.rig.brain->ActiveVirtualCamera(), w.rig.Virtual(CameraType::MainEnd1));

    // The next run: the scene change hid the old point; the new one follows and cuts back.
    EntityExtension::HideEntity(w.fw.entities(), *first);
    CameraPoint* next = w.Show();
    ASSERT_TRUE(next);
    EXPECT_EQ(w.Published().As<CameraPoint>(), next);
    EXPECT_EQ(w.rig.brain->defaultBlendTime, 0.0f);
    EXPECT_EQ(w.rig.brain->ActiveVirtualCamera(), w.rig.Virtual(CameraType::MainDefault));
    const float z = w.At(*next).z;
    w.hand->set_position({1, 0, 25});
    w.Step();
    EXPECT_GT(w.At(*next).z, z);
}

TEST(CameraPointTest, DataOfAnotherKindIsReportedAndNeitherFollowsNorSwitches) {
    PointWorld w;
    engine::Log::Capture log;
    auto wrong = std::make_shared<shelltest::ProbeData>(EntityExtension::GenerateSerialId(w.fw.entities()),
                                                        kCameraPointType);
    EntityExtension::ShowEntity<CameraPoint>(w.fw.entities(), "Misc", 30, wrong);
    w.Step();
    CameraPoint* point = w.Logic(wrong->Id());
    ASSERT_TRUE(point);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "AAA"));
    EXPECT_EQ(point->Data(), nullptr);
    EXPECT_EQ(w.rig.rig->GetCurrentCamera(), nullptr);
    EXPECT_EQ(w.Published().As<CameraPoint>(), nullptr);
    const engine::Vector3 at = w.At(*point);
    w.hand->set_position({2, 0, 30});
    w.Step();
    EXPECT_EQ(w.At(*point), at);
}

}  // namespace
