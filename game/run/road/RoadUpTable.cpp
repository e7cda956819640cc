/*
 * Switches a gate between closed and open. Activation runs Init, which arms it, and a contact runs
 * Show, where `isOpen` lets only the first call through.
 */
#include "game/run/road/RoadUpTable.h"

#include "engine/scene/GameObject.h"
#include "game/shell/entity/EntityOutput.h"

namespace frimble {

void RoadUpTable::Init() {
    PlayClipWithId(doorAnimator.Get(), doorClips.Get(), kClosedClip);
    PlayClipWithId(buttonAnimator.Get(), buttonClips.Get(), kClosedClip);
    SetButton(true);
    isOpen = false;
}

void RoadUpTable::Show() {
    if (isOpen)
        return;
    isOpen = true;
    PlayClipWithId(doorAnimator.Get(), doorClips.Get(), kOpenClip);
    PlayClipWithId(buttonAnimator.Get(), buttonClips.Get(), kOpenClip);
    SetButton(false);
}

void RoadUpTable::OnTriggerEnter(engine::Collider& other) {
    const EntityOutput* output = other.gameObject().GetComponent<EntityOutput>();
    // An object without an EntityOutput, or with another output type, leaves the gate closed.
    if (output &&
        (output->OutputType() == EntityOutputType::Frimble || output->OutputType() == EntityOutputType::Hand))
        Show();
}

// Collider and click effect are kept opposite: a live button has its collider on and its effect
// hidden, a pressed one the reverse.
void RoadUpTable::SetButton(bool live) {
    if (engine::Collider* button = buttonCollider.Get())
        button->set_enabled(live);
    if (engine::Transform* effect = buttonClickEffect.Get())
        effect->gameObject().SetActive(!live);
}

}  // namespace frimble
