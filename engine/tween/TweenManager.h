// Runs every tween of a world: moves, scales, rotations and float properties of a target object,
// advanced by scaled game time in the tween phase of the frame (a time scale of 0 freezes them).
// Tweens are applied in the order they were started, so when two drive the same axis the one
// started later decides the value. A tween whose target is destroyed ends silently. A tween
// started before the tween phase of a frame already moves by that frame's delta.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class Transform;
class World;

// What a tween writes. Vector properties are driven per axis (see TweenAxis).
enum class TweenProperty : uint8_t {
    Position,       // world position
    LocalPosition,  // position relative to the parent
    LocalScale,
    LocalEuler,  // local rotation as Euler angles, interpolated angle by angle (full turns kept)
    Float,       // a property reached through a getter and a setter
};

namespace TweenAxis {
inline constexpr uint8_t X = 1, Y = 2, Z = 4, All = 7;
}

class TweenManager {
public:
    using FloatGetter = std::function<float(Object&)>;
    using FloatSetter = std::function<void(Object&, float)>;

    explicit TweenManager(World& world);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The manager of the world that `target` lives in (the current world for a bare object).
    static TweenManager* For(const Object& target);

    // Tweens the axes in `axes` of a transform property from their current values to `to`.
    TweenHandle StartVector(Transform& target, TweenProperty property, const Vector3& to, uint8_t axes,
                            float seconds, Ease ease = kDefaultEase);
    // Local Euler angles from `fromEuler` to `toEuler`, every degree of the way (no shortest path).
    TweenHandle StartEuler(Transform& target, const Vector3& fromEuler, const Vector3& toEuler, float seconds,
                           Ease ease = kDefaultEase);
    // A float property of `target`: read once now through `getter`, written through `setter` at
    // every advance while `target` lives. Both get the live target, so they need capture nothing.
    TweenHandle StartFloat(Object& target, FloatGetter getter, FloatSetter setter, float to, float seconds,
                           Ease ease = kDefaultEase);

    // Stops every tween of `target` (a transform, or the object a float tween was bound to); with
    // `complete` each first jumps to its end value and completes. Returns how many were stopped.
    int Kill(const Object& target, bool complete = false);
    void KillAll(bool complete = false);

    // Moves every running tween on by `deltaSeconds` (the frame hook calls this with the scaled
    // delta). Tweens started while it runs wait for the next advance.
    void Advance(float deltaSeconds);

    size_t activeCount() const { return running_; }

private:
    friend class TweenHandle;
    struct Slot {
        std::shared_ptr<TweenStatus> status;
        WeakRef<Object> target;
        FloatSetter setter;
        Vector3 from, to;
        double elapsed = 0;
        float duration = 0;
        TweenProperty property = TweenProperty::Position;
        Ease ease = Ease::Linear;
        uint8_t axes = TweenAxis::All;
        bool running = false;
    };

    TweenHandle Launch(Object& target, TweenProperty property, const Vector3& from, const Vector3& to,
                       uint8_t axes, FloatSetter setter, float seconds, Ease ease);
    std::shared_ptr<TweenStatus> TakeStatus();
    void RecycleStatus(std::shared_ptr<TweenStatus> status);
    static void Apply(const Slot& slot, Object& target, float share);
    // Ends the tween of `index`; with `completed` it counts as done and its callback runs.
    void Finish(uint32_t index, bool completed);
    void KillSlot(uint32_t index, bool complete);
    void Compact();

    World& world_;
    int hook_ = 0;
    // A deque, so that a setter or callback that starts a tween never moves the running slot.
    std::deque<Slot> slots_;
    std::vector<uint32_t> order_;  // started slots in start order; ended ones until compaction
    std::vector<uint32_t> free_;
    std::vector<std::shared_ptr<TweenStatus>> statusPool_;
    size_t running_ = 0;
    int busy_ = 0;  // inside Advance or Kill: order_ is being walked, compaction waits
};

}  // namespace engine
