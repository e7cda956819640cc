/*
 * Steps a World by hand and checks in which frame and phase routines started on behaviours go on,
 * what stops them, and how they wait for time, for other routines and for the end of a frame. The
 * behaviours write lines stamped with the frame number into one shared log, so comparing that log
 * checks order and timing together. A routine runs to its first wait inside StartRoutine, so its
 * first lines carry the frame of the call. The fixture must have pointed the log at its own vector
 * before anything speaks. The last test covers delayed calls made with Invoke, which follow scaled
 * time too.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/Async.h"
#include "engine/async/RoutineService.h"
#include "engine/core/Log.h"
#include "engine/loop/World.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Set by the fixture in SetUp and cleared in TearDown. The fixture's world is destroyed after
// TearDown, so nothing that world destroys may call Say, which uses the pointer unchecked.
std::vector<std::string>* g_log = nullptr;
void Say(const std::string& what) {
    g_log->push_back("F" + std::to_string(Time::frameCount()) + " " + what);
}

class Host : public Behaviour {
public:
    std::function<void()> onUpdate;
    void Update() override {
        if (onUpdate)
            onUpdate();
    }
    // Logs in each frame the host is updated, which gives the expected logs a fixed mark between
    // the routine phase and the end of the frame.
    void LateUpdate() override { Say("LateUpdate"); }

    // Waits n times and logs after each wait. A resume outside the Routines phase changes the
    // logged text, so the comparison of the whole log fails without a check of its own.
    Routine Frames(std::string tag, int n) {
        Say(tag + " start");
        for (int i = 0; i < n; ++i) {
            co_yield nullptr;
            Say(World::Current()->phase() == FramePhase::Routines ? tag : tag + " in the wrong phase");
        }
    }
    // Counts before it waits, so the count is already 1 when StartRoutine returns and grows by one
    // per frame: after three frames it is 4.
    Routine Forever(int* count) {
        for (;;) {
            ++*count;
            co_await WaitForNextFrame{};
        }
    }
    // Writes through the pointer after the wait, so the caller's variable must outlive the routine
    // unless the routine is stopped first.
    Routine Seconds(float s, int64_t* resumedAt) {
        co_yield WaitForSeconds{s};
        *resumedAt = Time::frameCount();
    }
    // Holds the object weakly, so the routine can tell whether the object was destroyed before the
    // end of the frame or is still there.
    Routine EndOfFrame(WeakRef<GameObject> doomed) {
        co_yield WaitForEndOfFrame{};
        Say(std::string("end of frame, doomed object ") + (doomed ? "still there" : "gone"));
        co_yield WaitForEndOfFrame{};
        Say("next end of frame");
    }
};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_log = &log;
        host = &world.CreateGameObject("host").AddComponent<Host>();
    }
    void TearDown() override { g_log = nullptr; }
    void Step(int frames = 1, float dt = kFrame) {
        for (int i = 0; i < frames; ++i)
            world.Step(dt);
    }
    std::vector<std::string> log;
    World world;
    Host* host = nullptr;
};

// Everything is started inside Update of frame 1, before that Update logs, which is why "r start"
// precedes "Update". The destroyed object is still there at the end of that frame, so a routine
// waiting for it can use the object a last time. In frame 2 the routine goes on before the task,
// though both began their wait in the same Update.
TEST_F(RoutineTest, ResumesAfterUpdateBeforeTasksAndEndOfFrameAfterLateUpdate) {
    struct Local {
        static Task<void> NextFrameTask() {
            co_await NextFrame();
            Say("task");
        }
    };
    GameObject& doomed = world.CreateGameObject("doomed");
    host->onUpdate = [&] {
        if (Time::frameCount() == 1) {
            host->StartRoutine(host->Frames("r", 1));
            Local::NextFrameTask().Forget();
            host->StartRoutine(host->EndOfFrame(WeakRef<GameObject>(&doomed)));
            world.Destroy(doomed);
        }
        Say("Update");
    };
    Step(2);
    EXPECT_EQ(log, (std::vector<std::string>{"F1 r start", "F1 Update", "F1 LateUpdate",
                                             "F1 end of frame, doomed object still there", "F2 Update",
                                             "F2 r", "F2 task", "F2 LateUpdate", "F2 next end of frame"}));
}

// The routine starts after frame 1, and frames 2 to 5 add up to 0.08 s, short of 0.1 s. Frame 6
// brings the sum to 0.1 s and ends the wait.
TEST_F(RoutineTest, WaitForSecondsUsesScaledTimeAndStopsAtTimeScaleZero) {
    int64_t at = -1, paused = -1;
    Step();
    host->StartRoutine(host->Seconds(0.1f, &at));
    Step(4, 0.02f);
    EXPECT_EQ(at, -1);
    Step(1, 0.02f);
    EXPECT_EQ(at, 6);  // five frames of 0.02 s after the start frame
    host->StartRoutine(host->Seconds(0.0f, &paused));
    Time::set_timeScale(0);
    Step(1);
    EXPECT_EQ(paused, 7);  // no time to wait for, but still a frame
    paused = -1;
    host->StartRoutine(host->Seconds(0.05f, &paused));
    Step(20);
    // Twenty frames at scale zero, up to frame 27, add nothing to the 0.05 s wait. The three
    // frames after it, of 1/60 s each, make up the whole 0.05 s, hence frame 30.
    EXPECT_EQ(paused, -1);
    Time::set_timeScale(1);
    Step(3);
    EXPECT_EQ(paused, 30);
}

TEST_F(RoutineTest, RoutinesStopByNameAllOrWithTheirBehaviour) {
    struct Case {
        const char* what;
        // Null stands for stopping by handle, since the handle exists only once the loop has
        // started the routines.
        std::function<void(World&, Host&)> act;
        bool aRuns, bRuns;
    };
    const Case cases[] = {
        {"stop by name", [](World&, Host& h) { h.StopRoutine("a"); }, false, true},
        {"stop by handle", nullptr, true, false},
        {"stop all", [](World&, Host& h) { h.StopAllRoutines(); }, false, false},
        {"deactivate", [](World&, Host& h) { h.gameObject().SetActive(false); }, false, false},
        {"deactivate parent", [](World&, Host& h) { h.transform().parent()->gameObject().SetActive(false); },
         false, false},
        {"disable", [](World&, Host& h) { h.set_enabled(false); }, false, false},
        {"destroy", [](World& w, Host& h) { w.Destroy(h.gameObject()); }, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        // The host is a child, so that one case can deactivate its parent and leave the host's own
        // active flag alone.
        GameObject& parent = w.CreateGameObject("parent");
        Host& h = parent.CreateChild("host").AddComponent<Host>();
        int a = 0, b = 0;
        h.StartRoutine("a", h.Forever(&a));
        RoutineHandle hb = h.StartRoutine("b", h.Forever(&b));
        w.Step(kFrame);
        if (c.act)
            c.act(w, h);
        else
            h.StopRoutine(hb);
        // Taken after the stop, so growth past these values can come only from a routine that is
        // still running.
        const int a0 = a, b0 = b;
        w.Step(kFrame);
        w.Step(kFrame);
        EXPECT_EQ(a > a0, c.aRuns);
        EXPECT_EQ(b > b0, c.bRuns);
        if (!c.aRuns && !c.bRuns) {
            EXPECT_EQ(w.Service<RoutineService>().RunningCount(), 0u);
        }
        // Coming back does not bring stopped routines back.
        if (std::string(c.what).rfind("deactivate", 0) == 0) {
            // The prefix matches both deactivation cases. Activating the parent and the host
            // undoes either one, without asking which of the two was switched off.
            parent.SetActive(true);
            h.gameObject().SetActive(true);
            w.Step(kFrame);
            EXPECT_EQ(a, a0);
        }
    }
}

// StopAllRoutines does not cut off the body that calls it: "after stop" is still logged in frame
// 1, and the next co_yield is where the routine ends. The LateUpdate lines come from the fixture's
// host, and "F0" from starting before the first step.
TEST_F(RoutineTest, ARoutineStoppingItselfRunsOnToItsNextWait) {
    struct Self : Behaviour {
        Routine Run() {
            Say("before");
            co_yield nullptr;
            StopAllRoutines();
            Say("after stop");
            co_yield nullptr;
            Say("never");
        }
    };
    Self& self = world.CreateGameObject("self").AddComponent<Self>();
    self.StartRoutine(self.Run());
    Step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"F0 before", "F1 after stop", "F1 LateUpdate", "F2 LateUpdate",
                                             "F3 LateUpdate"}));
}

TEST_F(RoutineTest, WaitingForAnotherRoutineAndNestedRoutines) {
    struct Chain : Behaviour {
        Routine Child(std::string tag, int frames) {
            for (int i = 0; i < frames; ++i)
                co_yield nullptr;
            Say(tag + " done");
        }
        Routine WaitsForHandle(RoutineHandle other) {
            co_yield other;
            Say("waiter resumed");
        }
        Routine Nests() {
            co_yield Child("nested", 2);
            Say("parent resumed");
            co_yield Child("instant", 0);
            Say("parent after instant");
        }
    };
    Chain& chain = world.CreateGameObject("chain").AddComponent<Chain>();
    // A handle that belongs to no running routine must not block its waiter for good. The waiter
    // goes straight on and has ended by the time StartRoutine returns.
    RoutineHandle waiter = chain.StartRoutine(chain.WaitsForHandle(RoutineHandle{999}));
    EXPECT_FALSE(world.Service<RoutineService>().IsRunning(waiter));  // nothing to wait for
    RoutineHandle target = chain.StartRoutine(chain.Child("target", 2));
    chain.StartRoutine(chain.WaitsForHandle(target));
    // The parent comes before the routine it yields in the phase, yet goes on in the phase where
    // that one ends.
    chain.StartRoutine(chain.Nests());
    // Drops the line the first waiter logged at frame 0, so the comparison covers just the two
    // stepped frames.
    log.clear();
    Step(2);
    // Both two-frame children end in frame 2, and whoever waited for them goes on in that same
    // phase. The child with zero frames ends as soon as it is yielded, so its parent does not lose
    // a frame to it.
    EXPECT_EQ(log, (std::vector<std::string>{"F1 LateUpdate", "F2 target done", "F2 waiter resumed",
                                             "F2 nested done", "F2 parent resumed", "F2 instant done",
                                             "F2 parent after instant", "F2 LateUpdate"}));
    // Stopping a parent stops the routine it yielded.
    int count = 0;
    struct Outer : Behaviour {
        Routine Run(int* count) { co_yield Forever(count); }
        Routine Forever(int* count) {
            for (;;) {
                ++*count;
                co_yield nullptr;
            }
        }
    };
    Outer& outer = world.CreateGameObject("outer").AddComponent<Outer>();
    outer.StartRoutine("outer", outer.Run(&count));
    Step(2);
    // One count at the start and one for each of two frames. After the parent is stopped by name
    // the count must stay at 3, although the name was given to the parent alone.
    EXPECT_EQ(count, 3);
    outer.StopRoutine("outer");
    Step(2);
    EXPECT_EQ(count, 3);
}

// A refused start gives a handle that tests false and never runs the body, not even up to its
// first wait, so the count stays 0. The error names both the routine and its game object.
TEST_F(RoutineTest, StartingOnAnInactiveOrDisabledBehaviourIsRefused) {
    Log::Capture capture;
    int count = 0;
    host->set_enabled(false);
    EXPECT_FALSE(host->StartRoutine("blink", host->Forever(&count)));
    host->set_enabled(true);
    host->gameObject().SetActive(false);
    EXPECT_FALSE(host->StartRoutine(host->Forever(&count)));
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Routine 'blink' could not be started because 'host'"));
}

TEST_F(RoutineTest, AFailingRoutineIsLoggedAndEndsAlone) {
    struct Fails : Behaviour {
        Routine Run() {
            co_yield nullptr;
            throw std::runtime_error("bad");
        }
    };
    Log::Capture capture;
    Fails& fails = world.CreateGameObject("fails").AddComponent<Fails>();
    int count = 0;
    fails.StartRoutine("boom", fails.Run());
    host->StartRoutine(host->Forever(&count));
    Step(3);
    // One count at the start and three frames: the exception thrown in frame 1 did not disturb the
    // other routine, which is also the one left running.
    EXPECT_EQ(count, 4);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Routine 'boom' on 'fails' failed: bad"));
    EXPECT_EQ(world.Service<RoutineService>().RunningCount(), 1u);
}

TEST_F(RoutineTest, InvokeCallsOnceAfterScaledSeconds) {
    std::vector<std::string> calls;
    // The returned callback copies the tag, because it runs long after this lambda's parameter is
    // gone. The list is held by reference and outlives the calls.
    auto call = [&](std::string tag) {
        return [&calls, tag] { calls.push_back(tag + "@" + std::to_string(Time::frameCount())); };
    };
    host->Invoke("reload", call("reload"), 0.1f);
    host->Invoke(call("zero"), 0);
    host->Invoke("cancelled", call("cancelled"), 0.05f);
    EXPECT_TRUE(host->IsInvoking("reload"));
    host->CancelInvoke("cancelled");
    EXPECT_FALSE(host->IsInvoking("cancelled"));
    host->set_enabled(false);  // scheduled calls go on while disabled
    Step(4, 0.02f);
    EXPECT_EQ(calls, std::vector<std::string>{"zero@1"});
    Time::set_timeScale(0);
    Step(10, 0.02f);
    EXPECT_EQ(calls.size(), 1u);
    Time::set_timeScale(1);
    Step(1, 0.02f);
    // Four frames give 0.08 s, the ten frames at scale zero give nothing, and frame 15 adds the
    // missing 0.02 s. The cancelled call would have been due by frame 3.
    EXPECT_EQ(calls, (std::vector<std::string>{"zero@1", "reload@15"}));
    EXPECT_FALSE(host->IsInvoking("reload"));

    // A destroyed behaviour's calls never come.
    Host& other = world.CreateGameObject("other").AddComponent<Host>();
    other.Invoke("late", call("late"), 0.02f);
    // The call would have been due in the first of the three frames that follow, so an unchanged
    // size shows that it went with its behaviour.
    world.Destroy(other.gameObject());
    Step(3, 0.02f);
    EXPECT_EQ(calls.size(), 2u);
}

}  // namespace
