/*
 * Hands the model over between its clips and physics with a single flag, so that the clip player
 * and the bodies are switched together and in opposite directions.
 */
#include "game/run/character/CharacterRagdoll.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace frimble {

void CharacterRagdoll::Init(engine::Transform* modelTransform, engine::ClipPlayer* component) {
    model = modelTransform;
    clipComponent = component;
}

void CharacterRagdoll::ActiveRagdoll() {
    Switch(true);
}

void CharacterRagdoll::InactiveRagdoll() {
    Switch(false);
}

void CharacterRagdoll::Switch(bool physical) {
    // The player goes off before the bodies are released; left on, it would keep writing the pose
    // that physics is meant to move.
    if (engine::ClipPlayer* player = clipComponent.Get())
        player->set_enabled(!physical);
    // Without a model only the clip player is switched.
    engine::Transform* root = model.Get();
    if (!root)
        return;
    // The model's own body and every body below it.
    for (engine::Rigidbody* body : root->gameObject().GetComponentsInChildren<engine::Rigidbody>(true))
        body->set_isKinematic(!physical);
}

}  // namespace frimble
