// Switches the character's model between animated and physical: the ragdoll turns the clip
// player off and lets every rigid body of the model fall; switching back freezes them again and
// gives the model back to its clips.
#pragma once

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

namespace frimble {

class CharacterRagdoll final : public engine::Behaviour {
public:
    CharacterRagdoll() { SetFrameMessages(0); }

    void Init(engine::Transform* model, engine::ClipPlayer* component);
    void ActiveRagdoll();
    void InactiveRagdoll();

    // Set on the object: the model whose bodies make the ragdoll, and the player animating it.
    engine::WeakRef<engine::Transform> model;
    engine::WeakRef<engine::ClipPlayer> clipComponent;

private:
    void Switch(bool physical);
};

}  // namespace frimble
