// A gate on the road whose door and button open once when the chain or the hand reaches it; it
// re-arms each time its object becomes active.
#pragma once

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"
#include "game/shell/collections/ClipCollection.h"

namespace frimble {

class RoadUpTable final : public engine::Behaviour {
public:
    static constexpr int kClosedClip = 0;
    static constexpr int kOpenClip = 1;

    RoadUpTable() { SetFrameMessages(0); }

    // Closed: the door and button at rest, the button live, its click effect off.
    void Init();
    // Opens the door and presses the button; a second call does nothing until the next Init.
    void Show();

    engine::WeakRef<engine::ClipPlayer> doorAnimator;
    engine::WeakRef<engine::ClipPlayer> buttonAnimator;
    engine::WeakRef<ClipCollection> doorClips;
    engine::WeakRef<ClipCollection> buttonClips;
    engine::WeakRef<engine::Collider> buttonCollider;
    engine::WeakRef<engine::Transform> buttonClickEffect;
    bool isOpen = false;

protected:
    void OnEnable() override { Init(); }
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void SetButton(bool live);
};

}  // namespace frimble
