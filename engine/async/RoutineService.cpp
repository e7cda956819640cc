/*
 * Keeps one Entry per routine and drives its coroutine from wait to wait. Advance resumes a
 * routine until it meets a wait that isn't over yet and notes that wait in the Entry; the two
 * phase hooks later pick the entries that are due and call Advance again. End destroys the
 * coroutine but leaves the Entry marked as ended, so indices into entries_ hold until Compact
 * erases it at the close of a phase. Scheduled calls sit in a list of their own, run after the
 * routines and are cleaned up the same way.
 */
#include "engine/async/RoutineService.h"

#include <algorithm>

#include "engine/async/Task.h"
#include "engine/core/Log.h"
#include "engine/loop/World.h"

namespace engine {

namespace {
// Game time is a sum of float frame times; see the same tolerance in the task scheduler.
constexpr double kTimeEpsilon = 1e-6;

std::string_view Shown(std::string_view name) {
    return name.empty() ? std::string_view("(unnamed)") : name;
}
}  // namespace

struct RoutineService::Entry {
    enum class Wait : uint8_t { NextFrame, Seconds, EndOfFrame, Routine };

    uint64_t id = 0;
    WeakRef<Behaviour> owner;
    std::string name;
    Routine::Handle handle;
    Wait wait = Wait::NextFrame;
    int64_t frame = 0;  // resumes no sooner than this frame
    double time = 0;    // Seconds: resumes once game time reaches this
    uint64_t target = 0;
    uint64_t nestedChild = 0;  // a yielded routine; it stops with this one
    bool executing = false;    // on the stack: a stop takes effect when it next suspends
    bool stopRequested = false;
    bool ended = false;
};

RoutineService::RoutineService(World& world) : world_(world) {
    routinesHook_ = world.AddHook(FramePhase::Routines, [this] { RunRoutines(); });
    endOfFrameHook_ = world.AddHook(FramePhase::EndOfFrame, [this] { RunEndOfFrame(); });
    disableListener_ = world.AddDisableListener([this](Behaviour& b) {
        if (!entries_.empty())
            StopAll(b);
    });
}

RoutineService::~RoutineService() {
    world_.RemoveHook(routinesHook_);
    world_.RemoveHook(endOfFrameHook_);
    world_.RemoveDisableListener(disableListener_);
    // Destroying a frame runs the destructors of its locals, which may add entries, so the loop
    // goes by index and reads the size afresh.
    for (size_t i = 0; i < entries_.size(); ++i) {
        entries_[i]->executing = false;
        End(*entries_[i]);
    }
}

RoutineHandle RoutineService::Start(Behaviour& owner, std::string name, Routine routine) {
    if (!routine.valid()) {
        Log::Error("StartRoutine on '{0}' was given no routine.", owner.gameObject().name());
        return {};
    }
    if (!owner.enabled() || !owner.gameObject().activeInHierarchy()) {
        Log::Error("Routine '{0}' could not be started because '{1}' is inactive or disabled.", Shown(name),
                   owner.gameObject().name());
        return {};
    }
    Entry& e = Add(owner, std::move(name), routine.Release());
    const uint64_t id = e.id;
    Advance(e);
    // A routine that finished without waiting has already ended here, and IsRunning gives false
    // for its handle.
    return {id};
}

RoutineService::Entry& RoutineService::Add(Behaviour& owner, std::string name, Routine::Handle handle) {
    auto owned = std::make_unique<Entry>();
    owned->id = ++nextId_;
    owned->owner = WeakRef<Behaviour>(&owner);
    owned->name = std::move(name);
    owned->handle = handle;
    Entry& e = *owned;
    entries_.push_back(std::move(owned));
    return e;
}

// Also finds ended entries that Compact has not erased yet, so callers check `ended`. Ids start at
// 1 and go up, so the id of an erased routine finds nothing.
RoutineService::Entry* RoutineService::Find(uint64_t id) const {
    for (const auto& e : entries_)
        if (e->id == id)
            return e.get();
    return nullptr;
}

bool RoutineService::IsRunning(RoutineHandle handle) const {
    const Entry* e = handle ? Find(handle.id) : nullptr;
    return e && !e->ended;
}

size_t RoutineService::RunningCount() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->ended; }));
}

void RoutineService::Advance(Entry& e) {
    using Kind = Routine::Instruction::Kind;
    // Entries live behind unique_ptrs and are only erased between phases, so `e` stays valid while
    // the routine starts or stops others.
    e.executing = true;
    for (;;) {
        // A stop asked for while it ran, or an owner gone meanwhile, ends it at its wait.
        if (!e.owner)
            e.stopRequested = true;
        if (e.stopRequested)
            break;
        e.handle.resume();
        if (e.stopRequested || e.handle.done())
            break;
        Routine::Instruction& next = e.handle.promise().next;
        const int64_t frame = world_.time().frameCount;
        switch (next.kind) {
            case Kind::NextFrame:
                e.wait = Entry::Wait::NextFrame;
                e.frame = frame + 1;
                e.executing = false;
                return;
            case Kind::Seconds:
                e.wait = Entry::Wait::Seconds;
                e.frame = frame + 1;
                // Asked for in frame 40 at time 5.0, a wait of 2 seconds is due once time reaches
                // 7.0. The frame bound of 41 makes a wait of 0 seconds give up the current frame
                // too.
                e.time = world_.time().time + next.seconds;
                e.executing = false;
                return;
            case Kind::EndOfFrame:
                e.wait = Entry::Wait::EndOfFrame;
                // Asked for in frame 10 before its EndOfFrame phase, the wait ends in frame 10;
                // asked for during that phase or outside a frame, it gets 11.
                e.frame = world_.InFrame() && world_.phase() != FramePhase::EndOfFrame ? frame : frame + 1;
                e.executing = false;
                return;
            case Kind::Routine:
                // The target has already ended or been erased, so the routine goes straight on.
                if (!IsRunning({next.routine}))
                    continue;
                e.wait = Entry::Wait::Routine;
                e.target = next.routine;
                e.executing = false;
                return;
            case Kind::Nested: {
                if (!e.owner) {
                    e.stopRequested = true;  // the nested routine goes with the promise
                    continue;
                }
                // The child becomes an entry of its own, with the same owner and no name. Its
                // handle leaves the promise, and from then on End on the child destroys that
                // frame.
                Entry& child = Add(*e.owner.Get(), {}, std::exchange(next.nested, {}));
                const uint64_t childId = child.id;
                e.nestedChild = childId;
                Advance(child);
                // A child that finished without waiting lets the parent go on at once. If the
                // parent was told to stop meanwhile, the top of the loop breaks and End stops the
                // child too.
                if (e.stopRequested || !IsRunning({childId}))
                    continue;
                e.wait = Entry::Wait::Routine;
                e.target = childId;
                e.executing = false;
                return;
            }
        }
    }
    e.executing = false;
    End(e);
}

void RoutineService::End(Entry& e) {
    if (e.ended)
        return;
    // Set first, because destroying the frame can run code that calls Stop again; the early return
    // above then cuts the recursion short.
    e.ended = true;
    if (Routine::Handle h = std::exchange(e.handle, {})) {
        if (h.promise().error)
            Log::Error("Routine '{0}' on '{1}' failed: {2}", Shown(e.name),
                       e.owner ? e.owner->gameObject().name() : std::string("?"),
                       detail::DescribeError(h.promise().error));
        h.destroy();
    }
    if (e.nestedChild)
        if (Entry* child = Find(e.nestedChild))
            StopEntry(*child);
    // Outside a phase nothing drains this list; waiters then notice the end in the next
    // RunRoutines through IsRunning.
    if (inPhase_)
        ended_.push_back(e.id);
}

void RoutineService::StopEntry(Entry& e) {
    if (e.ended)
        return;
    // A coroutine frame must not be destroyed while it runs. When a child stops the parent waiting
    // for it, End on the parent reaches the child here, and the child ends at its next suspension.
    if (e.executing) {
        e.stopRequested = true;
        return;
    }
    End(e);
}

void RoutineService::Stop(Behaviour& owner, std::string_view name) {
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (!e.ended && e.name == name && e.owner.Get() == &owner)
            StopEntry(e);
    }
}

void RoutineService::Stop(RoutineHandle handle) {
    if (Entry* e = handle ? Find(handle.id) : nullptr)
        StopEntry(*e);
}

void RoutineService::StopAll(Behaviour& owner) {
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (!e.ended && e.owner.Get() == &owner)
            StopEntry(e);
    }
}

// If B waits for C and A waits for B, the end of C resumes B; should B end as well, its id lands
// in ended_ and A resumes within the same call.
void RoutineService::WakeWaiters() {
    // A routine that ended inside a phase lets its waiters go on in that same phase.
    while (!ended_.empty()) {
        const uint64_t id = ended_.back();
        ended_.pop_back();
        for (size_t i = 0; i < entries_.size(); ++i) {
            Entry& w = *entries_[i];
            if (!w.ended && !w.executing && w.wait == Entry::Wait::Routine && w.target == id)
                Advance(w);
        }
    }
}

void RoutineService::RunRoutines() {
    const TimeState& time = world_.time();
    const int64_t frame = time.frameCount;
    inPhase_ = true;
    ended_.clear();
    // Routines started during this pass have just run; they wait for a later frame anyway.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (e.ended || e.executing)
            continue;
        bool due = false;
        switch (e.wait) {
            case Entry::Wait::NextFrame:
                due = frame >= e.frame;
                break;
            case Entry::Wait::Seconds:
                due = frame >= e.frame && time.time + kTimeEpsilon >= e.time;
                break;
            case Entry::Wait::EndOfFrame:
                break;
            case Entry::Wait::Routine:
                due = !IsRunning({e.target});  // it was stopped between phases
                break;
        }
        if (due) {
            Advance(e);
            // Done after each routine, not after the whole pass, so waiters resume before later
            // entries get their turn.
            WakeWaiters();
        }
    }
    // Cleared before the calls run: a routine stopped by a call is not queued in ended_, and its
    // waiters resume in the next Routines phase.
    inPhase_ = false;
    RunCalls();
    Compact();
}

void RoutineService::RunEndOfFrame() {
    const int64_t frame = world_.time().frameCount;
    inPhase_ = true;
    ended_.clear();
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (!e.ended && !e.executing && e.wait == Entry::Wait::EndOfFrame && e.frame <= frame) {
            Advance(e);
            WakeWaiters();
        }
    }
    inPhase_ = false;
    Compact();
}

void RoutineService::Invoke(Behaviour& owner, std::string name, std::function<void()> fn, float seconds) {
    if (!fn)
        return;
    const TimeState& time = world_.time();
    // Half a second asked for at time 10.0 is due at 10.5, and a negative delay counts as 0. The
    // frame number holds the call back until a later frame.
    calls_.push_back(Call{++nextCallSeq_, WeakRef<Behaviour>(&owner), std::move(name), std::move(fn),
                          time.time + std::max(0.0f, seconds), time.frameCount});
}

// Only marks the calls: erasing them would shift the indices RunCalls keeps in dueCalls_ while a
// running call cancels others.
void RoutineService::CancelInvoke(Behaviour& owner, std::string_view name) {
    for (Call& c : calls_)
        if (c.name == name && c.owner.Get() == &owner)
            c.done = true;
}

void RoutineService::CancelInvoke(Behaviour& owner) {
    for (Call& c : calls_)
        if (c.owner.Get() == &owner)
            c.done = true;
}

bool RoutineService::IsInvoking(const Behaviour& owner, std::string_view name) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const Call& c) { return !c.done && c.name == name && c.owner.Get() == &owner; });
}

void RoutineService::RunCalls() {
    const TimeState& time = world_.time();
    dueCalls_.clear();
    for (size_t i = 0; i < calls_.size(); ++i) {
        const Call& c = calls_[i];
        if (!c.done && time.frameCount > c.startFrame && time.time + kTimeEpsilon >= c.due)
            dueCalls_.push_back(i);
    }
    // Earliest deadline first, then the order of scheduling: calls due at 2.0, 1.5 and 2.0 run as
    // second, first, third.
    std::sort(dueCalls_.begin(), dueCalls_.end(), [this](size_t a, size_t b) {
        return calls_[a].due != calls_[b].due ? calls_[a].due < calls_[b].due : calls_[a].seq < calls_[b].seq;
    });
    for (size_t index : dueCalls_) {
        // A call may schedule more (growing calls_) or cancel ones due after it.
        if (calls_[index].done)
            continue;
        calls_[index].done = true;
        Behaviour* owner = calls_[index].owner.Get();
        if (!owner || owner->IsDestroyRequested() || owner->gameObject().IsDestroyRequested())
            continue;
        // Taken out before the call, since `fn` may schedule more and reallocate calls_, or
        // destroy the owner whose name the error message needs.
        std::function<void()> fn = std::move(calls_[index].fn);
        std::string name = calls_[index].name;
        std::string objectName = owner->gameObject().name();
        try {
            fn();
        } catch (...) {
            Log::Error("Scheduled call '{0}' on '{1}' failed: {2}", Shown(name), objectName,
                       detail::DescribeError(std::current_exception()));
        }
    }
}

// Must wait until the loops of a phase are over, as it frees Entry objects and shifts indices.
// Calls whose owner is gone are dropped here even if not yet due.
void RoutineService::Compact() {
    std::erase_if(entries_, [](const auto& e) { return e->ended; });
    std::erase_if(calls_, [](const Call& c) { return c.done || !c.owner; });
}

}  // namespace engine
