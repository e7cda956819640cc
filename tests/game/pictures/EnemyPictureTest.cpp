// A picture of the scene enemy's example over the character's example level, drawn off screen at
// phone size and compared with tests/golden/enemy_chasing.png: the horned monster running at the
// character past the zap pads.
#include <gtest/gtest.h>

#include <string>

#include "engine/camera/VirtualCamera.h"
#include "engine/loop/World.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "framework/scene/SceneComponent.h"
#include "game/run/CameraRigComponent.h"
#include "game/run/CameraType.h"
#include "game/run/character/Player.h"
#include "game/run/scene/SceneEnemy.h"
#include "game/shell/GameEntry.h"
#include "testing/engine/GlRequirement.h"
#include "testing/engine/GoldenImage.h"
#include "testing/game/CharacterHarness.h"
#include "tests/game/pictures/ScreenLaunch.h"

namespace frimble {
namespace {

// Loads the enemy's scene over the character's level, places the monster and the character by
// hand, starts the chase and compares one frame with the golden. The character is shown before the
// monster starts, so that there is someone to chase. Seed, frame time, positions and frame count
// are all fixed, and the golden depends on each of them.
constexpr const char* kEnemyScene = "Assets/GameMain/Scenes/Example/Enemy.scene";

// Returns the first enemy found on a root object of a loaded scene, or null if there is none;
// children are not searched.
SceneEnemy* FindEnemy(engine::World& world) {
    for (engine::Scene* scene : world.scenes())
        for (const auto& root : scene->roots())
            if (auto* enemy = root->GetComponent<SceneEnemy>())
                return enemy;
    return nullptr;
}

TEST(EnemyPicture, TheMonsterChasingTheCharacter) {
    SCREEN_WINDOW(window);
    harness::CharacterHarness scene(harness::RunOptions{.seed = 1,
                                                        .window = window.get(),
                                                        .dataFolder = {},
                                                        .frameSeconds = 1.0f / 60.0f,
                                                        .withRoads = false,
                                                        .roads = {}});
    ASSERT_TRUE(scene.Ok()) << scene.Error();
    ASSERT_TRUE(scene.LoadScene());
    framework::SceneComponent* scenes = GameEntry::Scene.Get();
    ASSERT_NE(scenes, nullptr);
    scenes->LoadScene(kEnemyScene);
    // Fatal, because the search below can only find the enemy once its scene has loaded.
    ASSERT_TRUE(scene.Run().StepUntil([&] { return scenes->SceneIsLoaded(kEnemyScene); }, 60));
    SceneEnemy* enemy = FindEnemy(scene.Run().World());
    ASSERT_NE(enemy, nullptr);
    Player* player = scene.ShowPlayer({-0.9f, 0, 4});
    ASSERT_NE(player, nullptr);

    // Five units ahead of the character and 1.8 to the side, about 5.3 away, which leaves room to
    // run before the picture is taken.
    enemy->transform().set_position({0.9f, 0, 9.0f});
    enemy->Play();
    CameraRigComponent* rig = GameEntry::CameraRig.Get();
    ASSERT_NE(rig, nullptr);
    // Over the character's shoulder, at the monster coming on.
    rig->SetCamera(CameraType::MainSuccess, 0, &player->CachedTransform(), &player->CachedTransform());
    engine::VirtualCamera* camera = rig->GetCamera(CameraType::MainSuccess);
    // With the character at (-0.9, 0, 4) the camera is asked to stand at (-0.6, 2, 0.6) and aim at
    // (-0.4, 0.9, 8), beyond the character.
    camera->followOffset = {0.3f, 2.0f, -3.4f};
    camera->lookAtOffset = {0.5f, 0.9f, 4.0f};
    camera->fieldOfView = 50;
    // 40 frames, about 0.67 seconds, catch the monster in mid-chase.
    scene.Step(40);
    screens::CheckGolden(*window, "enemy_chasing");
}

}  // namespace
}  // namespace frimble
