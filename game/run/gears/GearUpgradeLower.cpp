/*
 * Draws the cone skin to offer and plays the gate's clips; isOpen holds the gate open until the
 * next draw resets it.
 */
#include "game/run/gears/GearUpgradeLower.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/util/Random.h"
#include "game/progress/SkinComponent.h"
#include "game/shell/GameEntry.h"

namespace frimble {

void GearUpgradeLower::SetRandom(int) {
    const SkinComponent* skin = GameEntry::Skin.Get();
    const int worn = skin ? skin->GetFrimbleLowerCurrentIndex() : 0;
    // The range's upper end is left out, so 2 to 8 can come up; with no skin component worn is 0
    // and never matches.
    int drawn = engine::Random::Range(kFirstSkin, kLastSkin + 1);
    // The cap ends the loop even if each draw hits the worn skin.
    for (int redraw = 0; redraw < kMaxRedraws && drawn == worn; ++redraw)
        drawn = engine::Random::Range(kFirstSkin, kLastSkin + 1);
    WriteId(drawn);
    // Skin 5 is element 4.
    ShowOnlyChild(typeGroup, 1, id - 1);
    PlayIdle();
    isOpen = false;
}

void GearUpgradeLower::PlayIdle() {
    PlayClip(kIdleClip);
}

void GearUpgradeLower::PlayOpen() {
    if (isOpen)
        return;
    isOpen = true;
    // An x of exactly 0 counts as left.
    PlayClip(transform().position().x <= 0 ? kOpenLeftClip : kOpenRightClip);
}

void GearUpgradeLower::OnTriggerEnter(engine::Collider& other) {
    const EntityOutput* tag = other.gameObject().GetComponent<EntityOutput>();
    if (tag &&
        (tag->OutputType() == EntityOutputType::Frimble || tag->OutputType() == EntityOutputType::Hand))
        PlayOpen();
}

void GearUpgradeLower::PlayClip(int index) {
    PlayClipWithId(clipPlayer.Get(), clipCollection.Get(), index);
}

}  // namespace frimble
