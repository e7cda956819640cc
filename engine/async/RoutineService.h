// The world's routine service: runs the routines and scheduled calls of behaviours. Routines waiting
// for the next frame, for seconds or for another routine resume in the Routines phase (in start
// order), then due scheduled calls run; end-of-frame waits resume in the End-of-frame phase.
// A behaviour's routines stop when it is disabled, its object deactivates or it is destroyed; its
// scheduled calls go on through disabling and end with it. Behaviour's routine methods call this.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/Routine.h"
#include "engine/core/Object.h"

namespace engine {

class Behaviour;
class World;

class RoutineService {
public:
    explicit RoutineService(World& world);
    ~RoutineService();
    RoutineService(const RoutineService&) = delete;
    RoutineService& operator=(const RoutineService&) = delete;

    // Runs the routine at once to its first wait. Refused (with an error) while the behaviour is
    // disabled or its object inactive.
    RoutineHandle Start(Behaviour& owner, std::string name, Routine routine);
    // Stops every routine of the behaviour started with that name.
    void Stop(Behaviour& owner, std::string_view name);
    void Stop(RoutineHandle handle);
    void StopAll(Behaviour& owner);
    bool IsRunning(RoutineHandle handle) const;
    size_t RunningCount() const;

    // Calls `fn` once after `seconds` of scaled time (no sooner than the next frame).
    void Invoke(Behaviour& owner, std::string name, std::function<void()> fn, float seconds);
    void CancelInvoke(Behaviour& owner, std::string_view name);
    void CancelInvoke(Behaviour& owner);
    bool IsInvoking(const Behaviour& owner, std::string_view name) const;

private:
    struct Entry;
    struct Call {
        uint64_t seq;
        WeakRef<Behaviour> owner;
        std::string name;
        std::function<void()> fn;
        double due;
        int64_t startFrame;
        bool done = false;
    };

    Entry* Find(uint64_t id) const;
    Entry& Add(Behaviour& owner, std::string name, Routine::Handle handle);
    void Advance(Entry& e);
    void End(Entry& e);
    void StopEntry(Entry& e);
    void WakeWaiters();
    void RunRoutines();
    void RunEndOfFrame();
    void RunCalls();
    void Compact();

    World& world_;
    int routinesHook_ = 0;
    int endOfFrameHook_ = 0;
    int disableListener_ = 0;
    uint64_t nextId_ = 0;
    uint64_t nextCallSeq_ = 0;
    std::vector<std::unique_ptr<Entry>> entries_;  // start order
    std::vector<uint64_t> ended_;                  // routines that ended while a phase runs
    bool inPhase_ = false;
    std::vector<Call> calls_;
    std::vector<size_t> dueCalls_;
};

}  // namespace engine
