// The scene enemy's example loaded over the character's example level: the monster is wired up,
// stays idle until started, then turns to the character and runs at it, slowed on the zap pads.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/loop/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "framework/data/DataNodeComponent.h"
#include "framework/scene/SceneComponent.h"
#include "game/run/character/Player.h"
#include "game/run/scene/SceneEnemy.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"
#include "tests/game/character/CharacterFixture.h"

namespace frimble {
namespace {

using engine::Vector3;

// Each test builds its own fixture, which brings up the character's level, loads the enemy's scene
// on top of it and searches the loaded scenes for the monster. The tests then drive the monster
// directly, through its transform, Play(), SetHp() or Attack(), step frames, and read the result
// from its position, rigidbody velocity and state. The character it chases comes from a data node,
// which one test swaps to show the dependence. Since the fixture can finish without an enemy, a
// test has to check the pointer before using it or the helpers.
constexpr const char* kEnemyScene = "Assets/GameMain/Scenes/Example/Enemy.scene";

// The constructor can only report non-fatal failures, because gtest's ASSERT macros return from
// the function and do not compile in a constructor. A failed load therefore leaves `enemy` null,
// and the tests stop on that themselves.
struct EnemySceneFixture : charactertest::CharacterFixture {
    SceneEnemy* enemy = nullptr;

    EnemySceneFixture() : CharacterFixture({0, 0, 4}) {
        framework::SceneComponent* scenes = GameEntry::Scene.Get();
        if (!scenes) {
            ADD_FAILURE() << "no scene manager";
            return;
        }
        scenes->LoadScene(kEnemyScene);
        // Loading finishes over later frames, so the run is stepped until the scene reports itself
        // loaded. The result is not looked at here: running out of tries shows up below as an
        // enemy that was not found.
        scene.Run().StepUntil([&] { return scenes->SceneIsLoaded(kEnemyScene); }, 60);
        // The level and the enemy's scene are loaded side by side, so all scenes are searched, but
        // only their root objects: an enemy placed under a parent would be missed.
        for (engine::Scene* s : scene.Run().World().scenes())
            for (const auto& root : s->roots())
                if (auto* found = root->GetComponent<SceneEnemy>())
                    enemy = found;
        EXPECT_NE(enemy, nullptr) << kEnemyScene << " did not bring its enemy";
    }

    // Dereferences without a check, so it needs a found enemy that carries a Rigidbody.
    engine::Rigidbody& Body() const { return *enemy->gameObject().GetComponent<engine::Rigidbody>(); }
    Vector3 EnemyPosition() const { return enemy->transform().position(); }
};

TEST(SceneEnemySceneTest, TheMonsterIsWiredUpAndWaitsIdle) {
    // Declared before the fixture so that messages logged while the scenes load are captured too.
    engine::Log::Capture log;
    EnemySceneFixture f;
    ASSERT_NE(f.enemy, nullptr);
    // Fatal, because the loop below indexes both groups from 0 to 2.
    ASSERT_EQ(f.enemy->clipPlayerGroup.size(), 3u);
    ASSERT_EQ(f.enemy->clipCollectionGroup.size(), 3u);
    // Expected clip counts by player index: player 0 has ids 0 to 6, players 1 and 2 have ids 0 to
    // 3.
    const int wantClips[] = {7, 4, 4};
    for (int i = 0; i < 3; ++i) {
        const ClipCollection* clips = f.enemy->clipCollectionGroup[static_cast<size_t>(i)].Get();
        ASSERT_NE(f.enemy->clipPlayerGroup[static_cast<size_t>(i)].Get(), nullptr) << "player " << i;
        ASSERT_NE(clips, nullptr) << "player " << i;
        ASSERT_EQ(clips->AllCount(), wantClips[i]) << "player " << i;
        for (int id = 0; id < clips->AllCount(); ++id)
            EXPECT_TRUE(clips->GetWithId(id).HasClip()) << "player " << i << " clip " << id;
    }
    EXPECT_NE(f.enemy->ragdoll.Get(), nullptr);
    EXPECT_NE(f.enemy->trigger.Get(), nullptr);
    EXPECT_EQ(f.enemy->Hp(), f.enemy->maxHp);
    const Vector3 start = f.EnemyPosition();
    f.scene.Step(30);
    EXPECT_EQ(f.EnemyPosition(), start) << "nothing starts it";
    // The harness runs without procedures and says so; anything else is the scene's.
    for (const auto& [level, line] : log.lines())
        if (line != "There is no available procedure.") {
            EXPECT_LT(level, engine::LogLevel::Warning) << line;
        }
}

TEST(SceneEnemySceneTest, StartedItTurnsToTheCharacterAndRunsAtItSlowerOnThePads) {
    EnemySceneFixture f;
    ASSERT_NE(f.enemy, nullptr);
    // Off to one side, so that it has to turn.
    f.enemy->transform().set_position({3, 0, 14});
    f.enemy->Play();
    f.scene.Step(10);
    Vector3 toPlayer = f.Position() - f.EnemyPosition();
    // Height is dropped so that only the heading on the ground is compared.
    toPlayer.y = 0;
    const Vector3 facing = f.enemy->transform().forward();
    // A dot product of 0.999 between unit vectors allows about 2.5 degrees of error.
    EXPECT_GT(Vector3::Dot(facing, toPlayer.Normalized()), 0.999f);
    EXPECT_NEAR(f.Body().velocity().Magnitude(), SceneEnemy::normalForwardSpeed, 1e-4f);
    const float before = toPlayer.Magnitude();
    f.scene.Step(60);
    Vector3 after = f.Position() - f.EnemyPosition();
    after.y = 0;
    // Sixty frames make one second, so the gap shrinks by the speed itself, provided the character
    // stays where it is.
    EXPECT_NEAR(before - after.Magnitude(), SceneEnemy::normalForwardSpeed, 0.05f) << "a second's run";

    // Onto the zap pads: slowed and electrified, and worn down while it stands there.
    f.enemy->transform().set_position({0, 0, 11.2f});
    // The monster was moved by hand, so frames must pass before the pads can show in its state.
    f.scene.Step(5);
    EXPECT_TRUE(f.enemy->IsBeElectrified());
    EXPECT_EQ(f.enemy->BeElectrifiedCount(), 2);
    EXPECT_NEAR(f.Body().velocity().Magnitude(), SceneEnemy::slowForwardSpeed, 1e-4f);
    EXPECT_LT(f.enemy->Hp(), f.enemy->maxHp);
}

TEST(SceneEnemySceneTest, ADataNodeHoldingSomethingElseGivesNobodyToChase) {
    EnemySceneFixture f;
    ASSERT_NE(f.enemy, nullptr);
    // The enemy itself serves as the object of the wrong type: the node is filled, yet GetPlayer()
    // has to give null.
    GameEntry::DataNode.Get()->SetData<framework::VarObject>(Constant::DataNode::PlayerEntityLogic,
                                                             framework::ObjectRef(f.enemy));
    EXPECT_EQ(f.enemy->GetPlayer(), nullptr);
    const Vector3 start = f.EnemyPosition();
    f.enemy->Play();
    f.scene.Step(20);
    EXPECT_EQ(f.EnemyPosition(), start);
    GameEntry::DataNode.Get()->SetData<framework::VarObject>(Constant::DataNode::PlayerEntityLogic,
                                                             framework::ObjectRef(f.player));
    // Play() is not called again, so the chase has to pick up the new target by itself while
    // already started.
    f.scene.Step(20);
    EXPECT_EQ(f.enemy->GetPlayer(), f.player);
    EXPECT_NE(f.EnemyPosition(), start) << "once the character is named it is chased";
}

TEST(SceneEnemySceneTest, ADeadEnemyStopsWhereItFell) {
    EnemySceneFixture f;
    ASSERT_NE(f.enemy, nullptr);
    f.enemy->Play();
    f.scene.Step(10);
    // Makes sure it was moving, since otherwise standing still afterwards would prove nothing.
    ASSERT_GT(f.Body().velocity().Magnitude(), 0.1f);
    f.enemy->SetHp(0);
    // One frame lets the death take effect. The resting place is read only after it, so movement
    // within that frame does not count.
    f.scene.Step();
    const Vector3 fell = f.EnemyPosition();
    f.scene.Step(30);
    EXPECT_EQ(f.Body().velocity(), Vector3::Zero());
    EXPECT_EQ(f.EnemyPosition(), fell);
}

TEST(SceneEnemySceneTest, TheCaughtCharacterDiesOfTheAttack) {
    EnemySceneFixture f;
    ASSERT_NE(f.enemy, nullptr);
    ASSERT_TRUE(f.StartRunning());
    EXPECT_EQ(f.enemy->GetPlayer(), f.player);
    f.enemy->Play();
    f.enemy->Attack();
    // Called by hand right after Attack(), with no frame stepped in between, so the death cannot
    // come from the chase reaching the character.
    f.enemy->OnAttackCauseDamage();
    EXPECT_TRUE(f.player->IsDeath());
}

}  // namespace
}  // namespace frimble
