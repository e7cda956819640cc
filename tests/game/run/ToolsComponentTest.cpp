// The rotation helpers: directions of Euler angles and the angles that face a direction, worked
// out on the tools' own transform; without one they answer zero and identity.
#include <gtest/gtest.h>

#include "engine/loop/World.h"
#include "engine/scene/GameObject.h"
#include "game/run/ToolsComponent.h"

using frimble::ToolsComponent;

TEST(ToolsComponent, TurnsItsTransformToAnswer) {
    engine::World world;
    auto& tools = world.CreateGameObject("Tools").AddComponent<ToolsComponent>();
    EXPECT_EQ(tools.GetAngleForward({0, 90, 0}), engine::Vector3());
    EXPECT_EQ(tools.GetQuaternionThroughForward({1, 0, 0}), engine::Quaternion::Identity());

    engine::GameObject& turned = world.CreateGameObject("RotateObj");
    tools.rotateObj = &turned.transform();
    const engine::Vector3 right = tools.GetAngleForward({0, 90, 0});
    EXPECT_NEAR(right.x, 1.0f, 1e-5f);
    EXPECT_NEAR(right.z, 0.0f, 1e-5f);
    const engine::Vector3 up = tools.GetAngleUp({90, 0, 0});
    EXPECT_NEAR(up.z, 1.0f, 1e-5f) << "pitched forward by 90 degrees, up points ahead";
    const engine::Vector3 angles = tools.GetEulerAngleThroughForward({1, 0, 0});
    EXPECT_NEAR(angles.y, 90.0f, 1e-3f);
    const engine::Quaternion facing = tools.GetQuaternionThroughForward({0, 0, 1});
    EXPECT_NEAR(facing.w, 1.0f, 1e-5f);
    EXPECT_EQ(tools.GetRotateObj(), &turned.transform());
}
