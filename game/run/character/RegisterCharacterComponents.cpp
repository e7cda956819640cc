/*
 * Binds component names and member names, as scene and template files spell them, to C++ types and
 * members. The registry needs these entries before it can build such components from a file.
 */
#include "game/run/character/RegisterCharacterComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/run/character/CharacterClipPlayer.h"
#include "game/run/character/CharacterRagdoll.h"
#include "game/run/character/PlayerCamera.h"
#include "game/run/character/PlayerEvent.h"
#include "game/run/combat/HPBarComponent.h"
#include "game/run/combat/HPBarItem.h"
#include "game/shell/collections/CollectionCodecs.h"

namespace frimble {

// The strings are part of the file format: a C++ member can be renamed if its string stays, but
// changing a string cuts off files that use the old one. Ref binds a link to another object, Field
// a value stored with the component.
void RegisterCharacterComponents(engine::ComponentRegistry& registry) {
    // The move mixer and the body mask have no file form; they are set in code.
    registry.Register<CharacterClipPlayer>("CharacterClipPlayer")
        .Ref("clipComponent", &CharacterClipPlayer::clipComponent)
        .Field("idle", &CharacterClipPlayer::idle)
        .Field("run", &CharacterClipPlayer::run)
        .Field("death", &CharacterClipPlayer::death)
        .Field("success", &CharacterClipPlayer::success)
        .Field("failed", &CharacterClipPlayer::failed)
        .Field("crash", &CharacterClipPlayer::crash)
        .Field("jump", &CharacterClipPlayer::jump)
        .Field("fire", &CharacterClipPlayer::fire);
    registry.Register<CharacterRagdoll>("CharacterRagdoll")
        .Ref("model", &CharacterRagdoll::model)
        .Ref("clipComponent", &CharacterRagdoll::clipComponent);
    // These two bind no members, so a file can only place them; their links are set in code.
    registry.Register<PlayerEvent>("PlayerEvent");
    registry.Register<PlayerCamera>("PlayerCamera");
    registry.Register<HPBarComponent>("HPBarComponent")
        .Ref("m_HPBarItemTemplate", &HPBarComponent::m_HPBarItemTemplate)
        .Ref("m_HPBarInstanceRoot", &HPBarComponent::m_HPBarInstanceRoot)
        .Field("m_InstancePoolCapacity", &HPBarComponent::m_InstancePoolCapacity);
    registry.Register<HPBarItem>("HPBarItem").Ref("m_HPBar", &HPBarItem::m_HPBar);
}

}  // namespace frimble
