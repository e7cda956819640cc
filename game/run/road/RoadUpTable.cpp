#include "game/run/road/RoadUpTable.h"

#include "engine/scene/GameObject.h"
#include "game/shell/entity/EntityOutput.h"

namespace frimble {

void RoadUpTable::Init() {
    Play(doorAnimator, doorClips, kClosedClip);
    Play(buttonAnimator, buttonClips, kClosedClip);
    SetButton(true);
    isOpen = false;
}

void RoadUpTable::Show() {
    if (isOpen)
        return;
    isOpen = true;
    Play(doorAnimator, doorClips, kOpenClip);
    Play(buttonAnimator, buttonClips, kOpenClip);
    SetButton(false);
}

void RoadUpTable::OnTriggerEnter(engine::Collider& other) {
    const EntityOutput* output = other.gameObject().GetComponent<EntityOutput>();
    if (output &&
        (output->OutputType() == EntityOutputType::Frimble || output->OutputType() == EntityOutputType::Hand))
        Show();
}

void RoadUpTable::Play(const engine::WeakRef<engine::ClipPlayer>& player,
                       const engine::WeakRef<ClipCollection>& clips, int index) {
    engine::ClipPlayer* p = player.Get();
    const ClipCollection* c = clips.Get();
    if (!p || !c)
        return;
    if (const engine::ClipTransition& transition = c->GetWithId(index); transition.HasClip())
        p->Play(transition);
}

void RoadUpTable::SetButton(bool live) {
    if (engine::Collider* button = buttonCollider.Get())
        button->set_enabled(live);
    if (engine::Transform* effect = buttonClickEffect.Get())
        effect->gameObject().SetActive(!live);
}

}  // namespace frimble
