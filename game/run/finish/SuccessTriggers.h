// The triggers laid along the finish road, in the order the run meets them: the start (base coin,
// steering off, the finish camera), the text triggers that each send one frimble to a customer,
// the second text trigger that puffs its sign at the hand, the camera stop, the force-fly trigger
// that sends every frimble to the next target and feeds it to the eater, and the end (the hand goes,
// the eater rates, the run ends). Each reacts only to the contact tag its kind names; every one but
// the force-fly trigger acts once per show of the road.
#pragma once

#include "engine/async/Task.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "game/run/finish/ISuccessRoad.h"

namespace frimble {

class Frimble;
class Hand;
class SuccessBigManManager;
class SuccessRoadInfo;

// Base of the triggers: what the other collider's contact tag names.
class SuccessTrigger : public engine::Behaviour {
public:
    SuccessTrigger() { SetFrameMessages(0); }

protected:
    // The hand behind a Hand tag, or null.
    static Hand* HandOf(const engine::Collider& other);
    // The chain's frimble behind a Frimble tag that has not been taken already, or null.
    static Frimble* LiveFrimbleOf(const engine::Collider& other);
    // Whether the tag is a Frimble's, taken already or not.
    static bool IsFrimble(const engine::Collider& other);
};

class SuccessStartTrigger final : public SuccessTrigger, public ISuccessRoad {
public:
    void Init() override { gameObject().SetActive(true); }

protected:
    void OnTriggerEnter(engine::Collider& other) override;
};

class SuccessStopCameraTrigger final : public SuccessTrigger, public ISuccessRoad {
public:
    void Init() override { gameObject().SetActive(true); }

protected:
    void OnTriggerEnter(engine::Collider& other) override;
};

class SuccessText1Trigger final : public SuccessTrigger, public ISuccessRoad {
public:
    void Init() override;

    int id = 0;
    int value = 0;
    engine::WeakRef<engine::Collider> trigger;
    engine::WeakRef<SuccessRoadInfo> info;

protected:
    void OnTriggerEnter(engine::Collider& other) override;
};

class SuccessText2Trigger final : public SuccessTrigger, public ISuccessRoad {
public:
    static constexpr float kBreathScale = 1.5f;

    void Init() override;
    // The parent's x scale to 1.5 in 0.2 s and back to 1 in 0.5 s.
    engine::Task<void> Breath();

    int value = 0;
    engine::WeakRef<engine::Collider> trigger;

protected:
    void OnTriggerEnter(engine::Collider& other) override;
};

class SuccessForceFlyTrigger final : public SuccessTrigger {
public:
    engine::WeakRef<SuccessRoadInfo> info;
    engine::WeakRef<SuccessBigManManager> bigMan;

protected:
    void OnTriggerEnter(engine::Collider& other) override;
};

class SuccessEndTrigger final : public SuccessTrigger, public ISuccessRoad {
public:
    void Init() override { gameObject().SetActive(true); }

    engine::WeakRef<SuccessBigManManager> bigMan;

protected:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace frimble
