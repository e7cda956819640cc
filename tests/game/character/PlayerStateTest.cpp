/*
 * Follows the player's state machine from its null start through idle and running to death or
 * success, and checks that neither end can be left again. Calls on the player set a target state
 * that the machine reads at its next update, so a step usually stands between a request and the
 * check of the state. The character's data, the settle component and the log are compared with the
 * state name to show that an end was entered once and reported correctly. The remaining tests
 * cover missing clips, the published character, the removal of the machine and data of the wrong
 * type.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "framework/core/Variable.h"
#include "framework/data/DataNodeComponent.h"
#include "framework/entity/EntityComponent.h"
#include "framework/fsm/FsmComponent.h"
#include "game/run/SettleComponent.h"
#include "game/run/character/CharacterClipPlayer.h"
#include "game/run/entities/CameraPointData.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"
#include "game/shell/entity/EntityExtension.h"
#include "tests/game/character/CharacterFixture.h"

namespace frimble {
namespace {

using charactertest::CharacterFixture;
using charactertest::StateOf;

// Counts matching lines, not matches: a line holding the text twice adds 1. The tests use it to
// prove that a state was entered exactly once.
int CountLines(const engine::Log::Capture& log, const std::string& text) {
    int n = 0;
    for (const auto& [level, line] : log.lines())
        n += line.find(text) != std::string::npos;
    return n;
}

TEST(PlayerStateTest, IdleWhenTheClipsAreReadyRunOnPlayAndSuccessAtTheFinish) {
    // Created before the fixture, so that lines logged during the show are captured too.
    engine::Log::Capture log;
    CharacterFixture f({0, 0, 40});
    ASSERT_TRUE(f.player);
    // The machine starts in null and finds the clips ready at its first update.
    EXPECT_LE(f.StepUntilState("Idle", 1), 1);
    EXPECT_EQ(f.Data().CurrentFsmState(), ActorState::Idle);
    EXPECT_EQ(f.Data().MoveParam(), 0.0f);
    f.scene.Step(5);
    EXPECT_EQ(StateOf(*f.player), "Idle") << "nothing asks for a run by itself";

    f.player->Play();
    EXPECT_EQ(StateOf(*f.player), "Idle") << "the request is read at the next update";
    f.scene.Step();
    EXPECT_EQ(StateOf(*f.player), "Run");
    EXPECT_EQ(f.Data().CurrentFsmState(), ActorState::Run);
    EXPECT_EQ(f.Data().MoveParam(), 1.0f);
    EXPECT_EQ(f.Data().RotateParam(), 1.0f);

    // From z = 40 to the finish trigger at z = 69.5 at 18 units a second.
    int frames = 0;
    // The limit of 200 ends the loop if the finish is never reached; the expected count is 29.5 /
    // 18 x 60, about 98 frames.
    while (StateOf(*f.player) == "Run" && frames < 200) {
        f.scene.Step();
        ++frames;
    }
    EXPECT_EQ(StateOf(*f.player), "Success");
    EXPECT_NEAR(frames, 29.5f / 18.0f * 60.0f, 3);
    EXPECT_EQ(f.Data().TargetState(), ActorState::Success);
    EXPECT_EQ(f.Data().MoveParam(), 0.0f);
    const SettleComponent* settle = GameEntry::Settle.Get();
    ASSERT_NE(settle, nullptr);
    EXPECT_TRUE(settle->IsSettling());
    EXPECT_TRUE(settle->IsSuccess());
    f.scene.Step(2);
    EXPECT_EQ(f.Velocity().z, 0.0f) << "a character that has won stands";
    EXPECT_EQ(CountLines(log, "PlayerSuccessState"), 1);
}

TEST(PlayerStateTest, HitPointsStopAtZeroAndTheDeathStateIsEnteredOnce) {
    engine::Log::Capture log;
    CharacterFixture f;
    ASSERT_TRUE(f.player);
    ASSERT_TRUE(f.StartRunning());
    const SettleComponent* settle = GameEntry::Settle.Get();
    ASSERT_NE(settle, nullptr);

    // Hit points start at 100, so this leaves 70. The hit of 100 further down would give -30 and
    // is held at 0.
    f.player->TakeDamage(30);
    EXPECT_EQ(f.Data().Hp(), 70);
    f.player->TakeDamage(0);
    f.player->TakeDamage(-50);
    EXPECT_EQ(f.Data().Hp(), 70) << "no damage and no healing";
    f.player->TakeDamage(100);
    EXPECT_EQ(f.Data().Hp(), 0);
    EXPECT_TRUE(f.player->IsDeath());
    // The target changes within the call, but the machine enters the state at the next step and
    // the settling begins one step after that.
    EXPECT_EQ(f.Data().TargetState(), ActorState::Death);
    EXPECT_FALSE(settle->IsSettling()) << "the settle step follows one frame after the death";
    f.scene.Step();
    EXPECT_EQ(StateOf(*f.player), "Death");
    EXPECT_EQ(f.Data().MoveParam(), 0.0f);
    f.scene.Step();
    EXPECT_TRUE(settle->IsSettling());
    EXPECT_FALSE(settle->IsSuccess());

    // More damage, another death, and a late success all leave the dead character dead.
    f.player->TakeDamage(10);
    f.player->Death();
    // The target state is asked for directly here, so it is the machine that has to refuse to
    // leave death.
    f.player->SetTargetState(ActorState::Success);
    f.scene.Step(3);
    EXPECT_EQ(StateOf(*f.player), "Death");
    EXPECT_EQ(f.Data().Hp(), 0);
    EXPECT_FALSE(settle->IsSuccess()) << "a lost run is not reported as won";
    EXPECT_EQ(CountLines(log, "PlayerDeathState"), 1);
    EXPECT_EQ(CountLines(log, "PlayerSuccessState"), 0);
}

TEST(PlayerStateTest, ADeathAskedForFromOutsideLeadsToTheDeathStateOnce) {
    {
        // The inner scope destroys this fixture and its log capture before the second scene is
        // built.
        engine::Log::Capture log;
        CharacterFixture f;
        ASSERT_TRUE(f.player);
        ASSERT_TRUE(f.StartRunning());
        // The reverse of death by damage: the request comes first, and entering the state brings
        // the hit points to 0.
        f.player->SetTargetState(ActorState::Death);
        f.scene.Step();
        EXPECT_EQ(StateOf(*f.player), "Death");
        EXPECT_EQ(f.Data().Hp(), 0) << "entering the death state kills";
        // The extra steps would show a second entry, should the kill made on entering lead back
        // into the state.
        f.scene.Step(2);
        EXPECT_EQ(CountLines(log, "PlayerDeathState"), 1);
    }
    // Death called by another object (an enemy) stops a running character too.
    CharacterFixture g({0, 0, 10});
    ASSERT_TRUE(g.player);
    ASSERT_TRUE(g.StartRunning());
    g.player->Death();
    g.scene.Step();
    EXPECT_EQ(StateOf(*g.player), "Death");
    EXPECT_EQ(g.Velocity().z, 0.0f);
}

TEST(PlayerStateTest, SuccessIsFinal) {
    CharacterFixture f;
    ASSERT_TRUE(f.player);
    f.player->SetTargetState(ActorState::Success);
    f.scene.Step();
    ASSERT_EQ(StateOf(*f.player), "Success") << "from idle";
    // Each request gets two steps, enough for a machine that accepted it to have changed state.
    for (ActorState asked : {ActorState::Death, ActorState::Idle, ActorState::Run}) {
        f.player->SetTargetState(asked);
        f.scene.Step(2);
        EXPECT_EQ(StateOf(*f.player), "Success");
    }
    // Death and damage called directly must fail as well, which the untouched hit points confirm.
    f.player->Death();
    f.player->TakeDamage(500);
    f.scene.Step(2);
    EXPECT_EQ(StateOf(*f.player), "Success");
    EXPECT_EQ(f.Data().Hp(), PlayerData::kStartHp) << "a character that has won takes no more harm";
    EXPECT_TRUE(GameEntry::Settle.Get()->IsSuccess());
}

TEST(PlayerStateTest, WithoutReadyClipsTheMachineWaitsInNullButStillTakesASuccess) {
    CharacterFixture f;
    ASSERT_TRUE(f.player);
    // Stays usable after the hide because the instance is pooled, not destroyed.
    Player* first = f.player;
    framework::EntityComponent* entities = GameEntry::Entity.Get();
    entities->HideEntity(*first);
    f.scene.Step();
    // The pooled instance comes back for the next show, now without a clip player to play through.
    first->gameObject().GetComponentInChildren<CharacterClipPlayer>(true)->clipComponent.Reset();
    // The clip component was cleared between the hide and this show, so the machine built for the
    // new show finds no clips ready.
    Player* again = f.scene.ShowPlayer();
    // With a different instance the cleared reference would not matter, and the test would prove
    // nothing.
    ASSERT_EQ(again, first);
    f.scene.Step(10);
    EXPECT_EQ(StateOf(*again), "Null");
    EXPECT_FALSE(again->IsResReady());
    again->Play();
    f.scene.Step(3);
    EXPECT_EQ(StateOf(*again), "Null") << "a run waits for the clips";
    // Unlike a run, a success is accepted straight from null and does not wait for the clips.
    again->SetTargetState(ActorState::Success);
    f.scene.Step();
    EXPECT_EQ(StateOf(*again), "Success");
    f.scene.Step(3);
    EXPECT_EQ(StateOf(*again), "Success");
}

TEST(PlayerStateTest, TheShowPublishesTheCharacterAndAHideTakesTheMachineAway) {
    CharacterFixture f;
    ASSERT_TRUE(f.player);
    framework::DataNodeComponent* nodes = GameEntry::DataNode.Get();
    ASSERT_NE(nodes, nullptr);
    auto* node = nodes->GetData<framework::VarObject>(Constant::DataNode::PlayerEntityLogic);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->Value().As<Player>(), f.player);
    // Copied before the hide, since the machine that supplied the name is gone when it is looked
    // up again.
    const std::string name = f.Data().Fsm()->Name();
    EXPECT_EQ(name, "PlayerFsm" + std::to_string(f.player->Id()));
    ASSERT_TRUE(GameEntry::Fsm.Get()->HasFsm<Player>(name));
    GameEntry::Entity.Get()->HideEntity(*f.player);
    f.scene.Step();
    EXPECT_FALSE(GameEntry::Fsm.Get()->HasFsm<Player>(name));
}

TEST(PlayerStateTest, OtherDataIsRefused) {
    charactertest::SceneFixture f;
    engine::Log::Capture log;
    framework::EntityComponent* entities = GameEntry::Entity.Get();
    // The id is kept so that the entity can be found after the show.
    const int id = EntityExtension::GenerateSerialId(*entities);
    EntityExtension::ShowEntity<Player>(*entities, "Character", 90,
                                        std::make_shared<CameraPointData>(id, harness::kPlayerTypeId));
    f.scene.Step(5);
    EXPECT_TRUE(log.Contains("Player data is invalid."));
    framework::Entity* shown = entities->GetEntity(id);
    // The entity itself is still shown; it is the data that is refused, which leaves Data() null.
    ASSERT_NE(shown, nullptr);
    auto* player = dynamic_cast<Player*>(shown->Logic());
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->Data(), nullptr);
    // With no data both calls have to do nothing, and in particular a death must not start the
    // settling.
    player->Play();
    player->Death();
    f.scene.Step(3);
    EXPECT_FALSE(GameEntry::Settle.Get()->IsSettling());
}

}  // namespace
}  // namespace frimble
