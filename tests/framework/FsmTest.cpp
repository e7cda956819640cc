/*
 * Tests state machines on their own and under FsmComponent. Two small states write each callback
 * to the log of the Player that owns the machine, so a test can compare the exact order of init,
 * enter, update, leave and destroy. A machine is created with its full set of states, stays idle
 * until Start, and then runs through Update, called by the test itself or by the framework's Step.
 * Flags on the Player let a test trigger a state change or the machine's own destruction from
 * inside an update.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameworkFixture.h"
#include "engine/core/Log.h"
#include "framework/base/FrameworkRegistry.h"
#include "framework/fsm/FsmComponent.h"

using namespace framework;
using framework::testing::TestFramework;

namespace {

// The states reach this through a raw pointer, so a Player has to outlive the callbacks of its
// machine.
struct Player {
    std::vector<std::string> log;
    bool ready = false;
    bool destroyFromUpdate = false;
};

// Declared ahead because NullState names it as a template argument before it is defined.
class IdleState;

class NullState final : public FsmState<Player> {
public:
    void OnInit(Fsm<Player>& fsm) override { fsm.Owner()->log.push_back("null.init"); }
    void OnEnter(Fsm<Player>& fsm) override { fsm.Owner()->log.push_back("null.enter"); }
    void OnUpdate(Fsm<Player>& fsm, float, float) override {
        fsm.Owner()->log.push_back("null.update");
        // The change happens inside this call: null.leave and idle.enter are logged before
        // OnUpdate returns.
        if (fsm.Owner()->ready)
            ChangeState<IdleState>(fsm);
    }
    // The flag tells a teardown of the whole machine from an ordinary change of state, and the two
    // are logged differently.
    void OnLeave(Fsm<Player>& fsm, bool shutdown) override {
        fsm.Owner()->log.push_back(shutdown ? "null.leave(shutdown)" : "null.leave");
    }
    void OnDestroy(Fsm<Player>& fsm) override { fsm.Owner()->log.push_back("null.destroy"); }
};

class IdleState final : public FsmState<Player> {
public:
    void OnInit(Fsm<Player>& fsm) override { fsm.Owner()->log.push_back("idle.init"); }
    void OnEnter(Fsm<Player>& fsm) override {
        fsm.Owner()->log.push_back("idle.enter");
        // Reset on entry, so seconds counts only the time since the state was last entered.
        seconds = 0;
    }
    void OnUpdate(Fsm<Player>& fsm, float elapse, float) override {
        fsm.Owner()->log.push_back("idle.update");
        seconds += elapse;
        // Finds the machine by name through the registry, so this flag works only for a machine
        // made by an FsmComponent in a running framework.
        if (fsm.Owner()->destroyFromUpdate)
            FrameworkRegistry::GetComponent<FsmComponent>()->DestroyFsm<Player>(fsm.Name());
    }
    void OnLeave(Fsm<Player>& fsm, bool shutdown) override {
        fsm.Owner()->log.push_back(shutdown ? "idle.leave(shutdown)" : "idle.leave");
    }
    void OnDestroy(Fsm<Player>& fsm) override { fsm.Owner()->log.push_back("idle.destroy"); }
    float seconds = 0;
};

// Builds new states on each call because the machine takes ownership of them. The order matters to
// the expected logs: init and destroy both run in the order of this list.
std::vector<std::unique_ptr<FsmState<Player>>> States() {
    std::vector<std::unique_ptr<FsmState<Player>>> states;
    states.push_back(std::make_unique<NullState>());
    states.push_back(std::make_unique<IdleState>());
    return states;
}

TEST(Fsm, StatesChangeAtOnceAndTheNewStateUpdatesFromTheNextUpdate) {
    Player player;
    auto fsm = Fsm<Player>::Create("PlayerFsm-3", &player, States());
    ASSERT_TRUE(fsm);
    EXPECT_EQ(player.log, (std::vector<std::string>{"null.init", "idle.init"}));
    EXPECT_FALSE(fsm->IsRunning());
    fsm->Update(0.1f, 0.1f);  // not started: nothing runs
    fsm->Start<NullState>();
    fsm->Update(0.1f, 0.1f);
    player.ready = true;
    fsm->Update(0.1f, 0.1f);
    // A different step length shows which updates count. Idle reads 0.25, so the 0.1 of the update
    // that made the change was not credited to it.
    fsm->Update(0.25f, 0.1f);
    EXPECT_EQ(player.log,
              (std::vector<std::string>{"null.init", "idle.init", "null.enter", "null.update", "null.update",
                                        "null.leave", "idle.enter", "idle.update"}));
    EXPECT_EQ(fsm->CurrentState(), fsm->GetState<IdleState>());
    EXPECT_TRUE(fsm->HasState<NullState>());
    EXPECT_FLOAT_EQ(fsm->GetState<IdleState>()->seconds, 0.25f);
    EXPECT_FLOAT_EQ(fsm->CurrentStateTime(), 0.25f);
    EXPECT_NE(fsm->CurrentStateName().find("IdleState"), std::string::npos);

    player.log.clear();
    fsm->Shutdown();
    // Only the current state is left; then both states are destroyed, including NullState, which
    // was not active.
    EXPECT_EQ(player.log, (std::vector<std::string>{"idle.leave(shutdown)", "null.destroy", "idle.destroy"}));
    EXPECT_TRUE(fsm->IsDestroyed());
}

TEST(Fsm, DataIsKeptByNameAndKindAndGoesBackToThePool) {
    Player player;
    auto fsm = Fsm<Player>::Create("", &player, States());
    VarInt32Array& seeds = fsm->SetData<VarInt32Array>("Level.Seed", {3, 5});
    EXPECT_EQ(fsm->GetData<VarInt32Array>("Level.Seed"), &seeds);
    // A name with a value of another kind reads as missing and is not converted.
    EXPECT_EQ(fsm->GetData<VarInt32>("Level.Seed"), nullptr);
    EXPECT_EQ(fsm->GetDataValue<VarInt32>("Missing", 9), 9);
    fsm->SetData<VarInt32Array>("Level.Seed", {7});  // the old box goes back to the pool
    // The reference serves only as an address here; its content belongs to the pool once the value
    // has been replaced.
    EXPECT_FALSE(ReferencePool::IsInUse(&seeds));
    EXPECT_EQ(fsm->GetData<VarInt32Array>("Level.Seed")->Value(), (std::vector<int32_t>{7}));
    EXPECT_TRUE(fsm->RemoveData("Level.Seed"));
    EXPECT_FALSE(fsm->HasData("Level.Seed"));
    EXPECT_FALSE(fsm->RemoveData("Level.Seed"));
}

TEST(Fsm, BadMachinesAndBadChangesAreReported) {
    Player player;
    // Captures for the whole test, so each check looks for a different message and cannot be
    // satisfied by an earlier one.
    engine::Log::Capture capture;
    std::vector<std::unique_ptr<FsmState<Player>>> twice;
    twice.push_back(std::make_unique<NullState>());
    twice.push_back(std::make_unique<NullState>());
    EXPECT_EQ(Fsm<Player>::Create("x", &player, std::move(twice)), nullptr);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "already exist"));
    // A machine needs an owner and at least one state; without either, Create returns null.
    EXPECT_EQ(Fsm<Player>::Create("x", nullptr, States()), nullptr);
    EXPECT_EQ(Fsm<Player>::Create("x", &player, {}), nullptr);

    auto fsm = Fsm<Player>::Create("x", &player, States());
    fsm->ChangeState<IdleState>();  // not started
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "current state is invalid"));
    fsm->Start<NullState>();
    // A second Start is refused and does not act as a change of state, so NullState stays current.
    fsm->Start<IdleState>();
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "is running"));
    EXPECT_EQ(fsm->CurrentState(), fsm->GetState<NullState>());
}

TEST(FsmComponent, MachinesAreFoundByOwnerTypeAndNameAndUpdatedByTheFramework) {
    TestFramework fw;
    auto& fsms = fw.Add<FsmComponent>();
    // Declared after fw, so destroyed before it. Both machines must be gone by the end of the
    // test, or their teardown would write to dead Players.
    Player a, b;
    Fsm<Player>* first = fsms.CreateFsm("PlayerFsm-1", &a, States());
    Fsm<Player>* second = fsms.CreateFsm("PlayerFsm-2", &b, States());
    ASSERT_TRUE(first && second);
    {
        engine::Log::Capture capture;
        // The owner type and the name form the key, not the owner object: using b in place of a
        // does not make the name free.
        EXPECT_EQ(fsms.CreateFsm("PlayerFsm-1", &b, States()), nullptr);
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Already exist FSM"));
    }
    EXPECT_TRUE(fsms.HasFsm<Player>("PlayerFsm-2"));
    EXPECT_FALSE(fsms.HasFsm<Player>("PlayerFsm-3"));
    // The name exists, but for another owner type, so the lookup finds nothing.
    EXPECT_FALSE(fsms.HasFsm<int>("PlayerFsm-1"));
    EXPECT_EQ(fsms.GetFsm<Player>("PlayerFsm-1"), first);
    first->Start<IdleState>();
    second->Start<IdleState>();
    fw.Step();
    // One Step is a frame of 1/60 second, and the component passes that time to the running state.
    EXPECT_FLOAT_EQ(first->GetState<IdleState>()->seconds, 1.0f / 60.0f);

    // A state that destroys its own machine returns safely; the machine is gone after the update.
    a.destroyFromUpdate = true;
    a.log.clear();
    fw.Step();
    // The update entry comes first because the state logs before it asks for destruction; the full
    // shutdown sequence follows within the same Step. The pointer first must not be used after
    // this.
    EXPECT_EQ(a.log, (std::vector<std::string>{"idle.update", "idle.leave(shutdown)", "null.destroy",
                                               "idle.destroy"}));
    EXPECT_FALSE(fsms.HasFsm<Player>("PlayerFsm-1"));
    EXPECT_EQ(fsms.Count(), 1u);
    EXPECT_TRUE(fsms.DestroyFsm<Player>("PlayerFsm-2"));
    EXPECT_FALSE(fsms.DestroyFsm<Player>("PlayerFsm-2"));
    EXPECT_EQ(fsms.Count(), 0u);
    // Stepping with no machines left checks that the component holds on to none of the destroyed
    // ones.
    fw.Step();
}

}  // namespace
