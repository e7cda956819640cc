/*
 * Decides when a behaviour awakes, turns on and turns off, and hands its routines and delayed
 * calls to the world's RoutineService. RefreshState makes the decision by comparing the wanted
 * state with enabledState_, so flag changes, hierarchy changes and destruction can all call it,
 * and calling it again with nothing changed sends nothing.
 */
#include "engine/scene/Behaviour.h"

#include "engine/async/RoutineService.h"
#include "engine/loop/World.h"

namespace engine {

void Behaviour::set_enabled(bool value) {
    if (enabled_ == value)
        return;
    enabled_ = value;
    RefreshState(false);
}

void Behaviour::SetFrameMessages(uint8_t mask) {
    const uint8_t previous = frameMessages_;
    frameMessages_ = mask;
    // While the behaviour is off, just the mask is stored; the world is told of a change when it
    // has the behaviour registered.
    if (enabledState_ && previous != mask)
        world().FrameMessagesChanged(*this, previous);
}

void Behaviour::RefreshState(bool destroying) {
    GameObject& object = gameObject();
    if (destroying)
        destroyed_ = true;
    if (!destroyed_ && object.activeInHierarchy() && !awoken_) {
        // Set before the call, so that an Awake which toggles the object or the flag does not run
        // a second time. The enabled flag plays no part: a disabled behaviour on an active object
        // still awakes.
        awoken_ = true;
        Awake();
    }
    // Awake may have changed the object's state; read it again.
    bool want = !destroyed_ && enabled_ && object.activeInHierarchy();
    if (want && !enabledState_) {
        // Stored before the callbacks because they can re-enter: an OnEnable that disables its own
        // behaviour gets its OnDisable inside that call.
        enabledState_ = true;
        world().RegisterEnabled(*this);
        OnEnable();
    } else if (!want && enabledState_) {
        enabledState_ = false;
        world().UnregisterEnabled(*this);
        world().NotifyDisabled(*this);
        OnDisable();
    }
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    return world().Service<RoutineService>().Start(*this, {}, std::move(routine));
}

RoutineHandle Behaviour::StartRoutine(std::string name, Routine routine) {
    return world().Service<RoutineService>().Start(*this, std::move(name), std::move(routine));
}

void Behaviour::StopRoutine(std::string_view name) {
    // Without a service there is nothing to stop, so the call does nothing.
    if (RoutineService* service = world().FindService<RoutineService>())
        service->Stop(*this, name);
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    if (RoutineService* service = world().FindService<RoutineService>())
        service->Stop(handle);
}

void Behaviour::StopAllRoutines() {
    if (RoutineService* service = world().FindService<RoutineService>())
        service->StopAll(*this);
}

void Behaviour::Invoke(std::function<void()> fn, float seconds) {
    world().Service<RoutineService>().Invoke(*this, {}, std::move(fn), seconds);
}

void Behaviour::Invoke(std::string name, std::function<void()> fn, float seconds) {
    world().Service<RoutineService>().Invoke(*this, std::move(name), std::move(fn), seconds);
}

void Behaviour::CancelInvoke(std::string_view name) {
    if (RoutineService* service = world().FindService<RoutineService>())
        service->CancelInvoke(*this, name);
}

void Behaviour::CancelInvoke() {
    if (RoutineService* service = world().FindService<RoutineService>())
        service->CancelInvoke(*this);
}

bool Behaviour::IsInvoking(std::string_view name) const {
    const RoutineService* service = world().FindService<RoutineService>();
    return service && service->IsInvoking(*this, name);
}

}  // namespace engine
