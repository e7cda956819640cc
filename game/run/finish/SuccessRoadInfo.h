// The finish controller on the root of the finish road: the waiting customers, the flight targets
// (one per customer, the eater's mouth last) and the money stack. It sends each frimble that a
// trigger hands it flying to the next target, shows its popup number and pays its coin value into
// the wallet: a customer's 250 ms after the start, the mouth's once the part has gone in.
#pragma once

#include <vector>

#include "engine/anim/ClipPlayer.h"
#include "engine/async/Task.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"
#include "game/shell/collections/ClipCollection.h"

namespace frimble {

class Frimble;
class Hand;

class SuccessRoadInfo final : public engine::Behaviour {
public:
    static constexpr int kIdleClip = 0;
    static constexpr int kHappyClip = 1;
    static constexpr int kFlySound = 12;
    static constexpr int kEatenEffectId = 50001;
    static constexpr float kEatenEffectSeconds = 3.0f;
    // The popup of a flight to target n reads n * 5 + 5 (display only).
    static constexpr int kPopupStep = 5;
    static constexpr float kPopupSeconds = 2.5f;
    static constexpr engine::Vector3 kPopupOffset{-1.5f, 1.5f, 0};
    // How far above a target a flight arcs.
    static constexpr float kArcHeight = 5.0f;
    static constexpr int kCustomerLandMilliseconds = 250;
    static constexpr int kMouthFallMilliseconds = 500;
    static constexpr int kMouthSwallowMilliseconds = 400;
    // The alternative ending: the money stack rises 0.7 units per base coin, 0.02 s per unit.
    static constexpr float kMoneyHeightPerCoin = 0.7f;
    static constexpr float kMoneySecondsPerUnit = 0.02f;

    SuccessRoadInfo() { SetFrameMessages(0); }

    // For a new run: the first target next, every part of the road re-armed, the money stack down,
    // every customer idle.
    void Init();
    // Takes the part out of the chain and sends it to the next target, then makes that target's
    // customer happy.
    void MoveFrimble(Frimble* frimble);
    // The customer numbered as the next target, if there is one, plays its happy clip.
    void PlayHappyAnimation();
    // The eater's mouth becomes the last target.
    void OnInitMouthPoint(engine::Transform* trans);
    // An ending where the hand stops and rides up the money stack; the game does not use it.
    void PlayEnd(Hand* hand);

    int TargetId() const { return targetId; }
    int TargetCount() const { return static_cast<int>(frimbleTargetGroup.size()); }

    std::vector<engine::WeakRef<engine::ClipPlayer>> characterClipPlayerGroup;
    std::vector<engine::WeakRef<engine::Transform>> frimbleTargetGroup;
    engine::WeakRef<engine::Transform> money;
    engine::WeakRef<ClipCollection> clipCollection;
    int targetId = 0;

private:
    engine::Task<void> MoveFrimbleAsync(Frimble* frimble);
    static engine::Task<void> PlayEndAsync(engine::WeakRef<SuccessRoadInfo> self, engine::WeakRef<Hand> hand);
};

}  // namespace frimble
