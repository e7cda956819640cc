// The cone upgrade gate: offers a random cone skin other than the one the player wears (never the
// plain cone 1 nor cone 9), shows it, and swings open the first time a frimble or the hand comes
// through after each draw. Its clips: 0 idle, 1 opening on the left half, 2 on the right.
#pragma once

#include <vector>

#include "engine/anim/ClipPlayer.h"
#include "game/run/gears/GearUpgrade.h"
#include "game/shell/collections/ClipCollection.h"

namespace frimble {

class GearUpgradeLower final : public GearUpgrade {
public:
    static constexpr int kFirstSkin = 2;
    static constexpr int kLastSkin = 8;
    static constexpr int kMaxRedraws = 100;
    static constexpr int kIdleClip = 0;
    static constexpr int kOpenLeftClip = 1;
    static constexpr int kOpenRightClip = 2;

    GearUpgradeLower() : GearUpgrade(CustomEventId::ChangeSkinFrimbleLower) {}

    // Draws a new cone whatever `tId` is, closes the gate.
    void SetRandom(int tId) override;
    void PlayIdle();
    // Opens towards the road's edge; once per draw.
    void PlayOpen();

    // Element j shows cone skin j + 1; element 0 is the gate's own and stays as placed.
    std::vector<engine::WeakRef<engine::Transform>> typeGroup;
    engine::WeakRef<engine::ClipPlayer> clipPlayer;
    engine::WeakRef<ClipCollection> clipCollection;
    bool isOpen = false;

protected:
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void PlayClip(int index);
};

}  // namespace frimble
