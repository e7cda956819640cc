/*
 * Looks an owner up by entity id, turns the attach point into a child path below it, and attaches
 * the entity there.
 */
#include "game/run/attached/AttachToOwner.h"

#include <optional>
#include <string>

#include "framework/core/Log.h"
#include "framework/entity/EntityComponent.h"
#include "game/shell/GameEntry.h"
#include "game/shell/entity/Entity.h"
#include "game/shell/entity/EntityExtension.h"
#include "game/shell/extensions/StringExtension.h"

namespace frimble {

bool AttachToOwner(Entity& entity, int ownerId, std::string_view attachPoint) {
    framework::EntityComponent* entities = GameEntry::Entity.Get();
    Entity* owner = entities ? EntityExtension::GetGameEntity(*entities, ownerId) : nullptr;
    // Catches a missing entity component as well as an unknown owner, so `*entities` is valid
    // further down.
    if (!owner) {
        framework::Log::Warning("Owner '{0}' of entity '{1}' is not shown.", ownerId, entity.Id());
        return false;
    }
    // A failed search becomes the same empty path that an empty point gives, so one AttachEntity
    // call serves both.
    std::string path;
    if (!attachPoint.empty())
        path = StringExtension::ToChildPath(attachPoint, &owner->CachedTransform()).value_or(std::string());
    EntityExtension::AttachEntity(*entities, entity, ownerId, path);
    return true;
}

}  // namespace frimble
