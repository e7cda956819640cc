/*
 * Runs coroutine tasks against a World stepped by hand and checks when their waits end and how a
 * task finishes: with a result, cancelled or failed. A task runs inside the call that creates it
 * up to its first real wait and then goes on in the Tasks phase of later frames. Many tests let
 * the coroutine record its frame and phase, then compare them with a count worked out from the
 * frame length. Others count live coroutine frames, to show that cancellation, dropping a task and
 * destroying the world release them. The last test runs without any world.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/Async.h"
#include "engine/core/Log.h"
#include "engine/loop/World.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Counts live instances, so a test can see a suspended frame being destroyed.
struct FrameGuard {
    explicit FrameGuard(int* live) : live(live) { ++*live; }
    // A copy would lower the count on its destruction without having raised it, so copying is
    // ruled out.
    FrameGuard(const FrameGuard&) = delete;
    ~FrameGuard() { --*live; }
    int* live;
};

// Where and when a task resumed.
struct Stamp {
    // A frame of -1 and a phase other than Tasks keep a stamp that was never written from passing
    // for a real one.
    int64_t frame = -1;
    FramePhase phase = FramePhase::Input;
    bool set = false;
};
// Needs a current world, and the stamp must outlive the task that writes it, since forgotten tasks
// hold no more than its address.
void Mark(Stamp* s) {
    World* w = World::Current();
    s->frame = w->time().frameCount;
    s->phase = w->phase();
    s->set = true;
}

Task<void> DelayThenMark(int ms, Stamp* out) {
    co_await Delay(ms);
    Mark(out);
}

Task<void> RealtimeThenMark(int ms, Stamp* out) {
    co_await DelayRealtime(ms);
    Mark(out);
}

Task<void> FramesThenMark(int frames, Stamp* out) {
    co_await DelayFrame(frames);
    Mark(out);
}

// Runs `fn` from the Update of a behaviour in a given frame (or from LateUpdate).
class Trigger : public Behaviour {
public:
    // The frame number must lie ahead when the behaviour is added: the comparison is for equality,
    // so a frame already past never fires the function.
    Trigger(int64_t frame, bool late, std::function<void()> fn)
        : frame_(frame), late_(late), fn_(std::move(fn)) {}
    void Update() override {
        if (!late_ && Time::frameCount() == frame_)
            fn_();
    }
    void LateUpdate() override {
        if (late_ && Time::frameCount() == frame_)
            fn_();
    }

private:
    int64_t frame_;
    bool late_;
    std::function<void()> fn_;
};

class TaskTest : public ::testing::Test {
protected:
    void Step(int frames = 1, float dt = kFrame) {
        for (int i = 0; i < frames; ++i)
            world.Step(dt);
    }
    int64_t frame() const { return world.time().frameCount; }
    World world;
};

// The first entry is there before any step, because calling the coroutine runs it up to its wait.
// A single step then carries it to its end.
TEST_F(TaskTest, RunsSynchronouslyToItsFirstWait) {
    struct Local {
        static Task<void> Run(std::vector<int>* log) {
            log->push_back(1);
            co_await NextFrame();
            log->push_back(2);
        }
    };
    std::vector<int> log;
    Task<void> t = Local::Run(&log);
    EXPECT_EQ(log, std::vector<int>{1});
    EXPECT_FALSE(t.IsCompleted());
    Step();
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
    EXPECT_TRUE(t.IsSucceeded());
}

// A scaled delay ends in the first Tasks phase whose accumulated time reaches it, counting from
// the frame after the one it started in, wherever in that frame it started.
TEST_F(TaskTest, ScaledDelayEndsAfterWholeFramesAndNeverInItsStartFrame) {
    // The last field is the expected number of frames between the start and the end of the delay.
    struct Case {
        int ms;
        float dt;
        int frames;
    };
    // At 1/60 s a frame lasts about 16.7 ms, so 16 ms fit into one frame and 17 ms need two. At
    // 0.02 s, 150 ms need eight frames, since seven reach just 140 ms. A delay of 0 ms still takes
    // one frame.
    const Case cases[] = {{1, kFrame, 1},   {0, kFrame, 1},  {16, kFrame, 1}, {17, kFrame, 2},
                          {100, kFrame, 6}, {100, 0.02f, 5}, {150, 0.02f, 8}, {2000, 0.02f, 100}};
    enum class From { BetweenFrames, Update, LateUpdate };
    for (const Case& c : cases) {
        for (From from : {From::BetweenFrames, From::Update, From::LateUpdate}) {
            SCOPED_TRACE(testing::Message()
                         << c.ms << " ms at dt " << c.dt << " from " << static_cast<int>(from));
            World w;
            w.Step(c.dt);
            Stamp stamp;
            int64_t started = -1;
            // Notes the frame at the moment of the call, which is 1 when called between frames and
            // 2 when called from the trigger, so that one expected count serves all three starting
            // points.
            auto start = [&] {
                started = w.time().frameCount;
                DelayThenMark(c.ms, &stamp).Forget();
            };
            if (from == From::BetweenFrames)
                start();
            else
                w.CreateGameObject("t").AddComponent<Trigger>(2, from == From::LateUpdate, start);
            // The spare steps cover the frame a trigger needs before it fires. They also let a
            // delay that ends late show up as a wrong frame count instead of a missing stamp.
            for (int i = 0; i < c.frames + 3 && !stamp.set; ++i)
                w.Step(c.dt);
            ASSERT_TRUE(stamp.set);
            EXPECT_EQ(stamp.frame - started, c.frames);
            EXPECT_EQ(stamp.phase, FramePhase::Tasks);
        }
    }
}

TEST_F(TaskTest, DelayGivenInSecondsOrAsADuration) {
    struct Local {
        static Task<void> Seconds(float s, Stamp* out) {
            co_await DelaySeconds(s);
            Mark(out);
        }
        static Task<void> Duration(std::chrono::milliseconds d, Stamp* out) {
            co_await Delay(d);
            Mark(out);
        }
    };
    Stamp a, b;
    Local::Seconds(0.07f, &a).Forget();
    Local::Duration(std::chrono::milliseconds(150), &b).Forget();
    // Four frames make about 0.067 s, just short of 0.07 s, so the fifth ends the first wait. The
    // second needs nine frames, as 9/60 s is 150 ms.
    Step(4);
    EXPECT_FALSE(a.set);
    Step();
    EXPECT_EQ(a.frame, 5);  // 0.07 s at 1/60 s per frame
    Step(3);
    EXPECT_FALSE(b.set);
    Step();
    EXPECT_EQ(b.frame, 9);
}

TEST_F(TaskTest, TimeScaleZeroFreezesScaledWaitsButNotRealTimeOnes) {
    Stamp scaled, real, bounded;
    // Starts as true, so that reading false later proves the timeout wrote its answer.
    bool boundedResult = true;
    struct Local {
        static Task<void> Bounded(bool* result, Stamp* out) {
            *result = co_await WaitUntilOrTimeout([] { return false; }, 50);
            Mark(out);
        }
    };
    DelayThenMark(100, &scaled).Forget();
    RealtimeThenMark(100, &real).Forget();
    Local::Bounded(&boundedResult, &bounded).Forget();
    Step(2);  // 33 ms of game time have passed
    Time::set_timeScale(0);
    Step(30);
    EXPECT_FALSE(scaled.set);
    EXPECT_FALSE(bounded.set);
    EXPECT_TRUE(real.set);
    // Real-time waits add up the unscaled frame time passed to Step: six frames of 1/60 s make 100
    // ms, four of them at scale zero.
    EXPECT_EQ(real.frame, 6);
    Time::set_timeScale(1);
    Step();
    // Two frames counted before the freeze and thirty did not, so frame 33 is the third one that
    // counts. By the same sum the 100 ms delay ends in frame 36, its sixth.
    EXPECT_EQ(bounded.frame, 33);  // 50 ms need a third frame of game time
    EXPECT_FALSE(boundedResult);
    Step(2);
    EXPECT_FALSE(scaled.set);
    Step();
    EXPECT_EQ(scaled.frame, 36);  // six frames of game time in all
}

// All three start after frame 1. Yield takes one frame and NextFrame another, which gives frame 3,
// while a wait of three frames gives frame 4. A wait of zero frames does not suspend, so its stamp
// is set before the call returns.
TEST_F(TaskTest, FrameWaitsCountTasksPhases) {
    Stamp next, three, zero;
    struct Local {
        static Task<void> Next(Stamp* out) {
            co_await Yield();
            co_await NextFrame();
            Mark(out);
        }
    };
    Step();
    Local::Next(&next).Forget();
    FramesThenMark(3, &three).Forget();
    FramesThenMark(0, &zero).Forget();
    EXPECT_TRUE(zero.set);  // no wait at all
    EXPECT_EQ(zero.frame, 1);
    Step(3);
    EXPECT_EQ(next.frame, 3);
    EXPECT_EQ(three.frame, 4);
    EXPECT_EQ(three.phase, FramePhase::Tasks);
}

TEST_F(TaskTest, PredicatesArePolledOncePerFrameAndMayGiveUp) {
    struct Local {
        static Task<bool> Until(const bool* flag, int* polls) {
            // The predicate copies the pointers, so the flag and the counter must stay alive for
            // as long as the task can be polled.
            co_await WaitUntil([=] {
                ++*polls;
                return *flag;
            });
            co_return true;
        }
        // Gives true once the predicate holds, or false when the frames run out first.
        static Task<bool> Bounded(const bool* flag, int frames) {
            co_return co_await WaitUntilOrFrames([=] { return *flag; }, frames);
        }
    };
    bool flag = false, never = false, already = true;
    int polls = 0;
    Task<bool> until = Local::Until(&flag, &polls);
    Task<bool> bounded = Local::Bounded(&never, 100);
    Task<bool> atOnce = Local::Bounded(&already, 100);
    EXPECT_TRUE(atOnce.IsSucceeded());  // an entity that already exists is found without a frame
    EXPECT_TRUE(atOnce.GetResult());
    EXPECT_EQ(polls, 1);
    Step(3);
    // One poll at the call and one in each of three frames.
    EXPECT_EQ(polls, 4);
    flag = true;
    Step();
    EXPECT_TRUE(until.IsSucceeded());
    Step(95);
    EXPECT_FALSE(bounded.IsCompleted());
    Step();
    // The steps so far add up to 3 + 1 + 95 + 1 = 100, so the bounded wait gives up exactly in its
    // hundredth frame. Running out of frames is a normal result of false, not a cancellation.
    ASSERT_TRUE(bounded.IsSucceeded());
    EXPECT_FALSE(bounded.GetResult());
    EXPECT_EQ(frame(), 100);
}

TEST_F(TaskTest, AwaitingAChildGivesItsResult) {
    struct Local {
        static Task<int> Child(int ms, int value) {
            if (ms > 0)
                co_await Delay(ms);
            co_return value;
        }
        static Task<int> Parent(std::vector<int>* log) {
            // A child that is already done does not suspend its parent, so 1 is in the log before
            // the first step. The second child takes 50 ms, which is three frames, and is awaited
            // through a variable that keeps owning it.
            int a = co_await Child(0, 1);  // finished before it is awaited
            log->push_back(a);
            Task<int> later = Child(50, 2);
            int b = co_await later;
            log->push_back(b);
            co_return a + b;
        }
    };
    std::vector<int> log;
    Task<int> parent = Local::Parent(&log);
    EXPECT_EQ(log, std::vector<int>{1});
    Step(3);
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
    ASSERT_TRUE(parent.IsSucceeded());
    EXPECT_EQ(parent.GetResult(), 3);
}

TEST_F(TaskTest, ACancelledWaitEndsTheTaskAndItsAwaitersSilently) {
    struct Local {
        static Task<int> Child(CancellationToken token, int* live, std::vector<std::string>* log) {
            FrameGuard guard(live);
            co_await Delay(500, token);
            log->push_back("child after wait");
            co_return 1;
        }
        static Task<void> Parent(CancellationToken token, int* live, std::vector<std::string>* log) {
            FrameGuard guard(live);
            int v = co_await Child(token, live, log);
            log->push_back("parent after child " + std::to_string(v));
        }
    };
    Log::Capture capture;
    CancellationTokenSource cts;
    int live = 0;
    std::vector<std::string> log;
    Local::Parent(cts.Token(), &live, &log).Forget();
    Task<int> owned = Local::Child(cts.Token(), &live, &log);
    // Three frames are alive: the parent, the child it awaits and the child owned by the test.
    EXPECT_EQ(live, 3);
    Step(5);
    cts.Cancel();
    EXPECT_EQ(live, 3);  // ended by the next Tasks phase, not inside Cancel
    Step();
    EXPECT_EQ(live, 1);  // the forgotten chain is gone; the owned task keeps its frame for its owner
    EXPECT_TRUE(owned.IsCanceled());
    // Assigning an empty task releases the finished frame the old one owned, and the guard inside
    // it with it.
    owned = Task<int>();
    EXPECT_EQ(live, 0);
    // The 500 ms delay would have ended at frame 30. Stepping on to frame 46 shows that nothing
    // resumes late, and cancellation leaves no line in the log either.
    Step(40);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(capture.lines().empty());
}

// With the token cancelled beforehand, the wait ends the task within the call, without a step.
// Awaiting that cancelled task ends the outer one just as directly.
TEST_F(TaskTest, AnAlreadyCancelledTokenEndsTheTaskAtItsWait) {
    struct Local {
        static Task<void> Run(CancellationToken token, bool* after) {
            co_await NextFrame(token);
            *after = true;
        }
        // Takes the task by value, so the awaited frame is owned by the outer coroutine for as
        // long as that one lives.
        static Task<void> Awaits(Task<void> inner, bool* after) {
            co_await inner;
            *after = true;
        }
    };
    CancellationTokenSource cts;
    cts.Cancel();
    bool after = false, outerAfter = false;
    Task<void> t = Local::Run(cts.Token(), &after);
    EXPECT_TRUE(t.IsCanceled());
    Task<void> outer = Local::Awaits(std::move(t), &outerAfter);
    EXPECT_TRUE(outer.IsCanceled());
    Step(2);
    EXPECT_FALSE(after);
    EXPECT_FALSE(outerAfter);
}

TEST_F(TaskTest, CancellationEndsPredicateAndFrameWaits) {
    struct Local {
        static Task<void> Poll(CancellationToken token, bool* after) {
            co_await WaitUntil([] { return false; }, token);
            *after = true;
        }
        static Task<void> Frames(CancellationToken token, bool* after) {
            co_await DelayFrame(10, token);
            *after = true;
        }
    };
    CancellationTokenSource cts;
    bool a = false, b = false;
    Task<void> poll = Local::Poll(cts.Token(), &a);
    Task<void> frames = Local::Frames(cts.Token(), &b);
    Step(2);
    cts.Cancel();
    Step();
    EXPECT_TRUE(poll.IsCanceled());
    EXPECT_TRUE(frames.IsCanceled());
    // A cancelled wait must leave the scheduler too. Otherwise the predicate, which never holds,
    // would be polled for good.
    EXPECT_EQ(world.Service<TaskScheduler>().pendingWaitCount(), 0u);
    Step(12);
    EXPECT_FALSE(a || b);
}

// The hand's recoil: a new recoil cancels the running one and starts the ramp again at -1; each
// 1 ms wait ends in the next frame.
TEST_F(TaskTest, CancelAndRecreateRestartsARampOfOneMillisecondWaits) {
    struct Hand {
        float moveParam = 1;
        bool finished = false;
        CancellationTokenSource cts;
        void Back() {
            // The running ramp waits on a token of the old source, so that source is cancelled
            // before it is replaced. The new ramp then gets a token that is not cancelled.
            cts.Cancel();
            cts = CancellationTokenSource();
            Recoil(this, cts.Token()).Forget();
        }
        static Task<void> Recoil(Hand* hand, CancellationToken token) {
            hand->moveParam = -1;
            for (int i = 0; i < 100; ++i) {
                hand->moveParam += 0.02f;
                co_await Delay(1, token);
            }
            hand->moveParam = 1;
            hand->finished = true;
        }
    };
    Hand hand;
    hand.Back();
    EXPECT_NEAR(hand.moveParam, -0.98f, 1e-5);
    Step(20);
    // One increment at the call and one in each of twenty frames: -1 + 21 * 0.02 = -0.58.
    EXPECT_NEAR(hand.moveParam, -0.58f, 1e-4);
    hand.Back();
    EXPECT_NEAR(hand.moveParam, -0.98f, 1e-5);
    Step();
    EXPECT_NEAR(hand.moveParam, -0.96f, 1e-5);  // only the new ramp moved it
    // The new ramp has made all 100 increments after 1 + 98 frames, but still sits in its last
    // wait. The frame after that lets it finish.
    Step(98);
    EXPECT_FALSE(hand.finished);
    Step();
    EXPECT_TRUE(hand.finished);
    // An exact comparison works here because the ramp assigns 1 at its end and does not rely on
    // the rounded sum of its increments.
    EXPECT_EQ(hand.moveParam, 1.0f);
    hand.Back();
    hand.cts.Cancel();  // hiding leaves the value where it was
    Step(3);
    EXPECT_NEAR(hand.moveParam, -0.98f, 1e-5);
}

TEST_F(TaskTest, AFailureEndsOnlyItsOwnTaskAndIsLoggedWhenNobodyAwaitsIt) {
    struct Local {
        static Task<void> Throws(int ms) {
            co_await Delay(ms);
            throw std::runtime_error("boom");
        }
        static Task<void> Counts(int* n) {
            for (int i = 0; i < 5; ++i) {
                co_await NextFrame();
                ++*n;
            }
        }
        static Task<std::string> Catches() {
            try {
                co_await Throws(10);
            } catch (const std::runtime_error& e) {
                co_return std::string("caught ") + e.what();
            }
            co_return "nothing";
        }
        static Task<void> PollThrows(int* polls) {
            co_await WaitUntil([=] {
                // The first poll happens at the call and the second in frame 1, where it throws.
                // The count staying at 2 shows that a predicate that threw is not polled again.
                if (++*polls == 2)
                    throw std::runtime_error("poll");
                return false;
            });
        }
        static Task<void> ThrowsAtOnce() {
            throw std::runtime_error("early");
            // Never reached, but it makes the function a coroutine. Without it the exception would
            // leave the call itself instead of being kept in the returned task.
            co_return;
        }
    };
    Log::Capture capture;
    int n = 0;
    Local::Throws(20).Forget();
    Local::Counts(&n).Forget();
    Task<std::string> caught = Local::Catches();
    Task<void> dropped = Local::ThrowsAtOnce();
    int polls = 0;
    Local::PollThrows(&polls).Forget();
    EXPECT_TRUE(dropped.IsFaulted());
    // The failed task still has an owner who could look at its exception, so nothing is logged
    // until that owner drops it below.
    EXPECT_TRUE(capture.lines().empty());
    Step(5);
    EXPECT_EQ(n, 5);
    ASSERT_TRUE(caught.IsSucceeded());
    EXPECT_EQ(caught.GetResult(), "caught boom");
    dropped = Task<void>();
    EXPECT_EQ(polls, 2);
    // Three failures went unobserved. The fourth, thrown after 10 ms, was caught by the task
    // awaiting it and so is not logged.
    ASSERT_EQ(capture.lines().size(), 3u);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Unobserved task failure: poll"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Unobserved task failure: boom"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Unobserved task failure: early"));
}

TEST(TaskWorldTest, DestroyingTheWorldDestroysEverySuspendedFrame) {
    struct Local {
        static Task<int> Wait(int* live, int kind) {
            FrameGuard guard(live);
            switch (kind) {
                case 0:
                    co_await Delay(10000);
                    break;
                case 1:
                    co_await WaitUntil([] { return false; });
                    break;
                case 2:
                    co_await DelayFrame(1000);
                    break;
                default:
                    co_await DelayRealtime(10000);
            }
            co_return 1;
        }
        static Task<void> Parent(int* live) {
            FrameGuard guard(live);
            co_await Wait(live, 0);
        }
    };
    int live = 0;
    // Declared outside the block to outlive the world, and after the counter, because a frame it
    // still owned would lower that counter when destroyed.
    Task<int> kept;
    {
        World world;
        for (int kind = 0; kind < 4; ++kind)
            Local::Wait(&live, kind).Forget();
        Local::Parent(&live).Forget();
        kept = Local::Wait(&live, 1);
        world.Step(kFrame);
        // Four forgotten waits, the parent with its child, and the kept task make seven.
        EXPECT_EQ(live, 7);
    }
    // The forgotten tasks went with the world. The kept one was cancelled, but its frame stays
    // until its owner lets go.
    EXPECT_EQ(live, 1);
    EXPECT_TRUE(kept.IsCanceled());
    kept = Task<int>();
    EXPECT_EQ(live, 0);
}

TEST(TaskWorldTest, WaitsWithoutAWorldLogAndDoNotWait) {
    // The test depends on no earlier world still being current, which is also why it does not use
    // the fixture.
    ASSERT_EQ(World::Current(), nullptr);
    struct Local {
        static Task<int> Run() {
            co_await Delay(100);
            co_return 7;
        }
    };
    Log::Capture capture;
    Task<int> t = Local::Run();
    // Without a world there is no phase to resume in, so the delay logs an error and lets the
    // coroutine go straight on to its result.
    ASSERT_TRUE(t.IsSucceeded());
    EXPECT_EQ(t.GetResult(), 7);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "needs a world"));
}

}  // namespace
