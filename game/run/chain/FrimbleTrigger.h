// The rulebook of the run: what a frimble part does when another collider enters its trigger,
// chosen by the kind on that collider's EntityOutput (dispensers, gates, traps, holes, pickups,
// loose frimbles). One per part, made with the part's data and bound when the part shows.
#pragma once

#include "engine/core/Object.h"

namespace engine {
class Collider;
}

namespace frimble {

class Frimble;
class FrimbleData;
class EntityOutput;

class FrimbleTrigger {
public:
    // Sound rows of the contacts.
    static constexpr int kSellSound = 1;
    static constexpr int kCreamSound = 2;
    static constexpr int kFruitSound = 3;
    static constexpr int kCandySound = 4;
    static constexpr int kUpgradeLowerSound = 5;
    static constexpr int kUpgradeUpperSound = 6;
    static constexpr int kPickupSound = 7;
    static constexpr int kHoleSound = 8;
    static constexpr int kTrapSound = 9;

    void Init(Frimble* tEntity, FrimbleData* tData);
    void TriggerEnter(engine::Collider& other);
    // The same dispatch for a tag already in hand.
    void Dispatch(const EntityOutput& output);

private:
    engine::WeakRef<Frimble> entity;
    engine::WeakRef<FrimbleData> data;
};

// The light pulse and the sound of the "Sound" table that end every handled contact.
void PlayContactFeedback(int soundId);

}  // namespace frimble
