/*
 * Builds a group around its root object and instance pool, and answers lookups from the list of
 * shown entities, so hidden pooled instances are not found.
 */
#include "framework/entity/EntityGroup.h"

#include "engine/loop/World.h"

namespace framework {

// The name is copied into name_, not moved, because the pool's title is built from the same
// parameter afterwards.
EntityGroup::EntityGroup(std::string name, engine::GameObject& instanceRoot,
                         float instanceAutoReleaseInterval, int instanceCapacity, float instanceExpireTime,
                         int priority)
    : name_(name),
      root_(&instanceRoot),
      pool_("Entity Instance Pool (" + name + ")", instanceRoot.world().time(), instanceAutoReleaseInterval,
            instanceCapacity, instanceExpireTime, priority) {}

Entity* EntityGroup::GetEntity(int entityId) const {
    Entity* found = nullptr;
    entities_.ForEach([&](Entity& e) {
        // ForEach cannot stop early, so the null check keeps the first match in show order.
        if (!found && e.Id() == entityId)
            found = &e;
    });
    return found;
}

Entity* EntityGroup::GetEntity(std::string_view entityAssetName) const {
    return entities_.FindByAsset(entityAssetName);
}

std::vector<Entity*> EntityGroup::GetEntities(std::string_view entityAssetName) const {
    return entities_.All(&entityAssetName);
}

std::vector<Entity*> EntityGroup::GetAllEntities() const {
    return entities_.All();
}

}  // namespace framework
