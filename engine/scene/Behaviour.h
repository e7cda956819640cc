// A component with an enabled flag and the engine's messages: Awake, OnEnable, Start, the updates,
// OnDisable, OnDestroy, triggers, application pause and visibility.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/async/Routine.h"
#include "engine/scene/Component.h"

namespace engine {

class Collider;

// The fixed order in which kinds of behaviour get their updates; lower first. Kinds not listed
// use Default. Input must come before anything that reads it.
namespace UpdateOrder {
inline constexpr int Input = -1000;
inline constexpr int Framework = -500;
inline constexpr int Default = 0;
}  // namespace UpdateOrder

class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void set_enabled(bool value);
    bool isActiveAndEnabled() const { return enabledState_; }
    bool started() const { return started_; }

    virtual int UpdateOrder() const { return UpdateOrder::Default; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}

    // Routines run at once to their first wait and stop when this behaviour is disabled, its
    // object deactivates or it is destroyed. Starting is refused while disabled or inactive.
    RoutineHandle StartRoutine(Routine routine);
    RoutineHandle StartRoutine(std::string name, Routine routine);
    void StopRoutine(std::string_view name);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    // Calls `fn` once after `seconds` of scaled time; goes on while disabled, ends with the behaviour.
    void Invoke(std::function<void()> fn, float seconds);
    void Invoke(std::string name, std::function<void()> fn, float seconds);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

protected:
    // Which per-frame messages this behaviour wants; engine components that need none keep the
    // frame lists short by clearing them in their constructor.
    enum FrameMessage : uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4, kAllFrameMessages = 7 };
    void SetFrameMessages(uint8_t mask);

    void RefreshState(bool destroying) override;

private:
    friend class World;
    friend class GameObject;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledState_ = false;  // OnEnable delivered and no OnDisable since
    bool started_ = false;
    bool destroyed_ = false;
    uint8_t frameMessages_ = kAllFrameMessages;
    uint64_t sequence_ = 0;  // creation order, breaks ties in the update order
};

}  // namespace engine
