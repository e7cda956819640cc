/*
 * Checks in which order and in which frame procedures are initialised, entered, updated, changed
 * and shut down, and how they pass values through their state machine's data. The procedures and a
 * plain behaviour write lines into one log, which the tests compare with exact lists after
 * stepping the framework. Launch stores values and changes to Splash, which copies them into
 * fields that the first test inspects. The remaining tests place procedures between events and
 * other modules, and look for the errors logged when the entrance is unknown or nothing was added.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameworkFixture.h"
#include "framework/base/FrameworkRegistry.h"
#include "framework/procedure/ProcedureComponent.h"

using namespace framework;
using framework::testing::TestFramework;

namespace {

// AddProcedure takes just a type here, so a procedure can not be handed the log; this pointer is
// how it reaches the fixture's vector.
std::vector<std::string>* g_log = nullptr;

// The frame number pins the time as well as the order: "Launch.OnEnter@1" means the entry was made
// during frame 1. g_log must be set before a call.
void Say(const std::string& what) {
    g_log->push_back(what + "@" + std::to_string(engine::Time::frameCount()));
}

// Launch names this type in ChangeState before its definition.
class ProcedureSplash;

class ProcedureLaunch final : public ProcedureBase {
public:
    void OnInit(ProcedureOwner&) override { Say("Launch.OnInit"); }
    void OnEnter(ProcedureOwner& fsm) override {
        Say("Launch.OnEnter");
        fsm.SetData<VarInt32>("NextSceneId", 2);
        fsm.SetData<VarByte>("GameMode", 1);
        // 2^40 does not fit in 32 bits, so a value narrowed on its way through the data would show
        // up in Splash.
        fsm.SetData<VarInt64>("UpdateResourceTotalCompressedLength", int64_t{1} << 40);
    }
    void OnUpdate(ProcedureOwner& fsm, float, float) override {
        Say("Launch.OnUpdate");
        ChangeState<ProcedureSplash>(fsm);
        // Logged after ChangeState returns. Its place behind Launch.OnLeave and Splash.OnEnter in
        // the expected list shows that the change is finished inside the call.
        Say("Launch.AfterChange");
    }
    void OnLeave(ProcedureOwner&, bool isShutdown) override {
        Say(isShutdown ? "Launch.OnLeave(shutdown)" : "Launch.OnLeave");
    }
    void OnDestroy(ProcedureOwner&) override { Say("Launch.OnDestroy"); }
};

class ProcedureSplash final : public ProcedureBase {
public:
    void OnInit(ProcedureOwner&) override { Say("Splash.OnInit"); }
    void OnEnter(ProcedureOwner& fsm) override {
        Say("Splash.OnEnter");
        // The fallback -1 differs from the stored 2, so a failed lookup can not pass for a good
        // one.
        sceneId = fsm.GetDataValue<VarInt32>("NextSceneId", -1);
        mode = fsm.GetDataValue<VarByte>("GameMode");
        length = fsm.GetDataValue<VarInt64>("UpdateResourceTotalCompressedLength");
        // The value was stored as VarInt32, so asking for it as VarInt64 must give null. The field
        // starts as true, so false also proves that this line ran.
        wrongKind = fsm.GetData<VarInt64>("NextSceneId") != nullptr;
        // Removed after its value was copied, so the test can check both the copy and the missing
        // entry.
        fsm.RemoveData("UpdateResourceTotalCompressedLength");
    }
    void OnUpdate(ProcedureOwner&, float, float) override { Say("Splash.OnUpdate"); }
    void OnLeave(ProcedureOwner&, bool isShutdown) override {
        Say(isShutdown ? "Splash.OnLeave(shutdown)" : "Splash.OnLeave");
    }
    void OnDestroy(ProcedureOwner&) override { Say("Splash.OnDestroy"); }
    int sceneId = 0;
    uint8_t mode = 0;
    int64_t length = 0;
    bool wrongKind = true;
};

// Stands for the game's entry object: its start and updates all come before the first procedure.
struct Entry : engine::Behaviour {
    void Start() override { Say("Entry.Start"); }
    void Update() override {
        // Logging just frame 1 keeps the lists for later frames down to the procedures' own lines.
        if (engine::Time::frameCount() == 1)
            Say("Entry.Update");
    }
    void LateUpdate() override {
        if (engine::Time::frameCount() == 1)
            Say("Entry.LateUpdate");
    }
};

class ProcedureTest : public ::testing::Test {
protected:
    void SetUp() override { g_log = &log; }
    // The framework is a local of the test body and is destroyed before this runs, so procedures
    // leaving at its shutdown still have a log.
    void TearDown() override { g_log = nullptr; }
    std::vector<std::string> log;
};

TEST_F(ProcedureTest, EntranceIsEnteredAtTheEndOfTheFirstFrameAndUpdatesFromTheSecond) {
    TestFramework fw;
    auto& procedures = fw.Add<ProcedureComponent>();
    procedures.AddProcedure<ProcedureLaunch>();
    procedures.AddProcedure<ProcedureSplash>();
    procedures.SetEntranceProcedure<ProcedureLaunch>();
    fw.world.CreateGameObject("Entry").AddComponent<Entry>();

    fw.Step();
    // Both OnInit calls come in the order of adding and before Entry.Start. The entrance is
    // entered after LateUpdate, too late for an OnUpdate in frame 1.
    EXPECT_EQ(log, (std::vector<std::string>{"Launch.OnInit@1", "Splash.OnInit@1", "Entry.Start@1",
                                             "Entry.Update@1", "Entry.LateUpdate@1", "Launch.OnEnter@1"}));
    EXPECT_NE(procedures.GetProcedure<ProcedureLaunch>(), nullptr);
    EXPECT_EQ(procedures.CurrentProcedure(), procedures.GetProcedure<ProcedureLaunch>());
    log.clear();

    // The change inside OnUpdate leaves and enters at once; the new OnUpdate waits for frame 3.
    fw.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"Launch.OnUpdate@2", "Launch.OnLeave@2", "Splash.OnEnter@2",
                                             "Launch.AfterChange@2"}));
    log.clear();
    fw.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"Splash.OnUpdate@3"}));

    auto* splash = procedures.GetProcedure<ProcedureSplash>();
    EXPECT_EQ(procedures.CurrentProcedure(), splash);
    EXPECT_EQ(splash->sceneId, 2);
    EXPECT_EQ(splash->mode, 1);
    EXPECT_EQ(splash->length, int64_t{1} << 40);
    EXPECT_FALSE(splash->wrongKind);
    EXPECT_FALSE(procedures.GetProcedureFsm()->HasData("UpdateResourceTotalCompressedLength"));
    EXPECT_TRUE(procedures.HasProcedure<ProcedureSplash>());
    // Splash was entered in frame 2, so by the end of frame 3 one frame of 1/60 s has counted.
    EXPECT_NEAR(procedures.CurrentProcedureTime(), 1.0f / 60.0f, 1e-6f);

    log.clear();
    // Shutdown leaves the current procedure with isShutdown true, then destroys both in the order
    // of adding, Launch included although it was left long before.
    fw.world.Destroy(fw.root);
    EXPECT_EQ(log, (std::vector<std::string>{"Splash.OnLeave(shutdown)@3", "Launch.OnDestroy@3",
                                             "Splash.OnDestroy@3"}));
}

TEST_F(ProcedureTest, TheFrameworkUpdateRunsEventsThenProceduresThenTheOtherModules) {
    struct Watcher : ProcedureBase {
        void OnUpdate(ProcedureOwner&, float, float) override { g_log->push_back("procedure"); }
    };
    struct LaterModule : IFrameworkModule {
        void FrameworkUpdate(float, float) override { g_log->push_back("module"); }
    };
    struct Ping : EventArgsOf<Ping> {
        void Clear() override {}
    };
    TestFramework fw;
    LaterModule module;
    // Registered before the procedure component exists, yet expected to run after it: the
    // ModuleOrder value decides, not the order of registration.
    FrameworkRegistry::RegisterModule(module, ModuleOrder::Entities);
    auto& procedures = fw.Add<ProcedureComponent>();
    procedures.AddProcedure<Watcher>();
    procedures.SetEntranceProcedure<Watcher>();
    fw.events.Subscribe(Ping::EventId(),
                        [](const ObjectRef&, const EventArgs&) { g_log->push_back("event"); });
    // This frame enters Watcher, whose updates start with the next one. Clearing the log
    // afterwards drops what the other module wrote meanwhile.
    fw.Step();
    log.clear();
    fw.events.Fire(nullptr, ReferencePool::Acquire<Ping>());
    fw.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"event", "procedure", "module"}));
    // The module is declared after fw and so dies before it; it has to leave the registry while it
    // still exists.
    FrameworkRegistry::UnregisterModule(module);
}

TEST_F(ProcedureTest, AMissingEntranceOrNoProceduresIsReported) {
    engine::Log::Capture capture;
    {
        TestFramework fw;
        fw.Add<ProcedureComponent>();
        fw.Step();
    }
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "no available procedure"));
    {
        TestFramework fw;
        auto& procedures = fw.Add<ProcedureComponent>();
        procedures.AddProcedure<ProcedureLaunch>();
        // ProcedureSplash was not added to this component, so the entrance can not be found. No
        // procedure becomes current, and the error names the type.
        procedures.SetEntranceProcedure<ProcedureSplash>();
        fw.Step(2);
        EXPECT_EQ(procedures.CurrentProcedure(), nullptr);
    }
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "ProcedureSplash"));
}

}  // namespace
