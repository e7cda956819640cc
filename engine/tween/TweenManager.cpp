/*
 * Starts, advances and ends the tweens of a world. The start calls end in Launch, which fills a
 * slot and appends its index to order_; Advance walks order_ in the tween phase, writes eased
 * values through Apply and passes ended tweens to Finish. Handles reach their slot through a
 * shared status, which Finish and the destructor detach. Setters and callbacks may call back into
 * the manager, so busy_ counts nested walks and Compact frees slots only when the outermost one
 * ends.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/loop/World.h"

namespace engine {

namespace {
// Accumulated frame deltas of a whole number of frames can land a hair short of the duration.
constexpr double kEndTolerance = 1e-6;

// Returns `to` itself at the end, because the sum can round: from 1e8 to 1 it would give 0 in
// floats.
float LerpTo(float from, float to, float share) {
    return share >= 1.0f ? to : from + (to - from) * share;
}
}  // namespace

// Holds one callback: a second call on a running tween replaces the first. On a tween that ended
// without completing, the callback is dropped.
TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (!status_ || !callback)
        return *this;
    if (status_->complete) {
        callback();
    } else if (status_->active) {
        status_->onComplete = std::move(callback);
    }
    return *this;
}

// The new curve is applied to the whole elapsed time, so the value can jump: halfway through,
// Linear gives 0.5 but InQuad 0.25.
TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (status_ && status_->active && status_->manager)
        status_->manager->slots_[status_->slot].ease = ease;
    return *this;
}

void TweenHandle::Kill(bool complete) {
    if (status_ && status_->active && status_->manager)
        status_->manager->KillSlot(status_->slot, complete);
}

TweenManager::TweenManager(World& world) : world_(world) {
    hook_ = world.AddHook(FramePhase::Tweens, [this] { Advance(world_.time().deltaTime); });
}

// The hook captures `this`, so it has to go first. Handles may outlive the manager; clearing their
// status turns later calls on them into no-ops, and pending callbacks are dropped without running.
TweenManager::~TweenManager() {
    world_.RemoveHook(hook_);
    for (Slot& slot : slots_) {
        if (slot.running && slot.status) {
            slot.status->active = false;
            slot.status->manager = nullptr;
            slot.status->onComplete = nullptr;
        }
    }
}

// Returns null only for a bare object while there is no current world.
TweenManager* TweenManager::For(const Object& target) {
    World* world = nullptr;
    if (auto* component = dynamic_cast<const Component*>(&target)) {
        world = &component->world();
    } else if (auto* object = dynamic_cast<const GameObject*>(&target)) {
        world = &object->world();
    } else {
        world = World::Current();
    }
    return world ? &world->Service<TweenManager>() : nullptr;
}

std::shared_ptr<TweenStatus> TweenManager::TakeStatus() {
    if (statusPool_.empty())
        return std::make_shared<TweenStatus>();
    std::shared_ptr<TweenStatus> status = std::move(statusPool_.back());
    statusPool_.pop_back();
    return status;
}

// Takes the status by value: callers move their reference in, so a count of 1 means this parameter
// is the sole owner. Otherwise the status is left to its remaining handles.
void TweenManager::RecycleStatus(std::shared_ptr<TweenStatus> status) {
    // Only a status no handle can see again may be handed to a new tween.
    if (status.use_count() != 1)
        return;
    *status = TweenStatus{};
    statusPool_.push_back(std::move(status));
}

TweenHandle TweenManager::StartVector(Transform& target, TweenProperty property, const Vector3& to,
                                      uint8_t axes, float seconds, Ease ease) {
    Vector3 from;
    switch (property) {
        case TweenProperty::Position:
            from = target.position();
            break;
        case TweenProperty::LocalPosition:
            from = target.localPosition();
            break;
        case TweenProperty::LocalScale:
            from = target.localScale();
            break;
        case TweenProperty::LocalEuler:
            from = target.localEulerAngles();
            break;
        case TweenProperty::Float:
            Log::Error("A float tween needs a getter and a setter ('{0}').", target.gameObject().name());
            return {};
    }
    return Launch(target, property, from, to, axes, nullptr, seconds, ease);
}

TweenHandle TweenManager::StartEuler(Transform& target, const Vector3& fromEuler, const Vector3& toEuler,
                                     float seconds, Ease ease) {
    return Launch(target, TweenProperty::LocalEuler, fromEuler, toEuler, TweenAxis::All, nullptr, seconds,
                  ease);
}

// Without both functions nothing starts and the returned handle is invalid. The value travels in x
// of the two vectors.
TweenHandle TweenManager::StartFloat(Object& target, FloatGetter getter, FloatSetter setter, float to,
                                     float seconds, Ease ease) {
    if (!getter || !setter) {
        Log::Error("A float tween of '{0}' needs both a getter and a setter.", target.name());
        return {};
    }
    const float from = getter(target);
    return Launch(target, TweenProperty::Float, {from, 0, 0}, {to, 0, 0}, TweenAxis::X, std::move(setter),
                  seconds, ease);
}

TweenHandle TweenManager::Launch(Object& target, TweenProperty property, const Vector3& from,
                                 const Vector3& to, uint8_t axes, FloatSetter setter, float seconds,
                                 Ease ease) {
    // Written as a negation so that NaN also takes this branch.
    if (!(seconds > 0.0f)) {
        // Duration 0 (or a nonsense negative one) lands on the end value now, inside this call.
        Slot once;
        once.property = property;
        once.from = from;
        once.to = to;
        once.axes = axes;
        once.setter = std::move(setter);
        Apply(once, target, 1.0f);
        // Every finished-at-once tween shares one status: nothing to allocate, nothing to recycle.
        static const std::shared_ptr<TweenStatus> done = [] {
            auto status = std::make_shared<TweenStatus>();
            status->complete = true;
            return status;
        }();
        // The shared status is complete but not active, so OnComplete runs its callback at once
        // while SetEase and Kill do nothing.
        return TweenHandle(done);
    }
    std::shared_ptr<TweenStatus> status = TakeStatus();
    TweenHandle handle(status);
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.status = std::move(status);
    slot.status->manager = this;
    slot.status->slot = index;
    slot.status->active = true;
    slot.target = WeakRef<Object>(&target);
    slot.setter = std::move(setter);
    slot.from = from;
    slot.to = to;
    // The slot may be a reused one, so the time of its previous tween must be cleared.
    slot.elapsed = 0;
    slot.duration = seconds;
    slot.property = property;
    slot.ease = ease;
    slot.axes = axes;
    slot.running = true;
    // Appending keeps start order, and puts the tween beyond the count that a walk in progress
    // took at its start.
    order_.push_back(index);
    ++running_;
    return handle;
}

void TweenManager::Apply(const Slot& slot, Object& target, float share) {
    // Starts from the current value, so axes outside the mask keep what other tweens or game code
    // wrote. Mask 5 (X and Z) changes components 0 and 2 only.
    auto blend = [&](Vector3 current) {
        for (int axis = 0; axis < 3; ++axis)
            if (slot.axes & (1u << axis))
                current[axis] = LerpTo(slot.from[axis], slot.to[axis], share);
        return current;
    };
    switch (slot.property) {
        case TweenProperty::Position: {
            auto& t = static_cast<Transform&>(target);
            t.set_position(blend(t.position()));
            break;
        }
        case TweenProperty::LocalPosition: {
            auto& t = static_cast<Transform&>(target);
            t.set_localPosition(blend(t.localPosition()));
            break;
        }
        case TweenProperty::LocalScale: {
            auto& t = static_cast<Transform&>(target);
            t.set_localScale(blend(t.localScale()));
            break;
        }
        case TweenProperty::LocalEuler: {
            auto& t = static_cast<Transform&>(target);
            // Blends from the stored start angles and never reads the transform's angles back, so
            // turns beyond 360 degrees are not lost on the way.
            t.set_localEulerAngles(blend(slot.from));
            break;
        }
        case TweenProperty::Float:
            slot.setter(target, LerpTo(slot.from.x, slot.to.x, share));
            break;
    }
}

// Can be reached twice for one tween, for example when a setter kills its own tween and Advance
// then finishes it; the `running` test lets only the first call act.
void TweenManager::Finish(uint32_t index, bool completed) {
    Slot& slot = slots_[index];
    if (!slot.running)
        return;
    slot.running = false;
    --running_;
    slot.target.Reset();
    // The setter may be the very code running now (it killed its own tween): it is released at
    // compaction, not here.
    std::shared_ptr<TweenStatus> status = std::move(slot.status);
    status->active = false;
    status->manager = nullptr;
    status->complete = completed;
    // Moving the callback out also breaks the ownership cycle that arises when it captures a
    // handle to its own tween.
    std::function<void()> callback = std::move(status->onComplete);
    status->onComplete = nullptr;
    // The callback may start or kill tweens; nothing of `slot` is touched after this.
    if (completed && callback)
        callback();
    RecycleStatus(std::move(status));
}

// A tween whose target is gone cannot complete, even when `complete` is asked for.
void TweenManager::KillSlot(uint32_t index, bool complete) {
    Slot& slot = slots_[index];
    if (!slot.running)
        return;
    // Holds compaction back while the setter and the callback run, since either may end other
    // tweens.
    ++busy_;
    Object* target = slot.target.Get();
    if (complete && target)
        Apply(slot, *target, 1.0f);
    Finish(index, complete && target);
    if (--busy_ == 0)
        Compact();
}

int TweenManager::Kill(const Object& target, bool complete) {
    ++busy_;
    int count = 0;
    // The count is fixed up front, so tweens started by completion callbacks survive this kill.
    // Indexing, unlike iterators, stays valid when those starts grow order_.
    const size_t n = order_.size();
    for (size_t i = 0; i < n; ++i) {
        uint32_t index = order_[i];
        // Matches the exact object a tween was started on. Slots that ended earlier in the walk
        // are skipped and not counted.
        if (slots_[index].running && slots_[index].target.Get() == &target) {
            KillSlot(index, complete);
            ++count;
        }
    }
    if (--busy_ == 0)
        Compact();
    return count;
}

void TweenManager::KillAll(bool complete) {
    ++busy_;
    const size_t n = order_.size();
    for (size_t i = 0; i < n; ++i)
        KillSlot(order_[i], complete);
    if (--busy_ == 0)
        Compact();
}

void TweenManager::Compact() {
    // A slot returns to the free list only here, so that it never sits in order_ twice.
    size_t kept = 0;
    // Compacts in place and keeps start order: [3, 0, 5] with slot 0 ended becomes [3, 5], and 0
    // goes to free_. The write position never passes the read position.
    for (uint32_t index : order_) {
        if (slots_[index].running) {
            order_[kept++] = index;
        } else {
            slots_[index].setter = nullptr;
            free_.push_back(index);
        }
    }
    order_.resize(kept);
}

void TweenManager::Advance(float deltaSeconds) {
    if (order_.empty())
        return;
    ++busy_;
    const size_t n = order_.size();
    for (size_t i = 0; i < n; ++i) {
        const uint32_t index = order_[i];
        Slot& slot = slots_[index];
        if (!slot.running)
            continue;
        Object* target = slot.target.Get();
        if (!target) {
            Finish(index, false);
            continue;
        }
        slot.elapsed += deltaSeconds;
        // With duration 0.5, steps of 0.25 and OutQuad, a tween from 0 to 10 writes 7.5 first
        // (share 0.75), then exactly 10 and finishes. Overshoot is cut off here as well.
        const bool done = slot.elapsed >= slot.duration - kEndTolerance;
        const float share =
            done ? 1.0f : EaseValue(slot.ease, static_cast<float>(slot.elapsed / slot.duration));
        Apply(slot, *target, share);
        if (done)
            Finish(index, true);
    }
    if (--busy_ == 0)
        Compact();
}

}  // namespace engine
