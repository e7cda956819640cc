// A named group of entities: its object (under the entity manager's) holds the group's instances,
// shown and hidden, and its pool keeps hidden instances by asset for the next show of that asset.
// The pool releases unused, unlocked instances past the capacity or the expire time, checking every
// auto-release interval of real time.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/GameObject.h"
#include "framework/entity/Entity.h"
#include "framework/entity/EntityInstanceObject.h"
#include "framework/entity/EntityList.h"
#include "framework/objectpool/ObjectPool.h"

namespace framework {

class EntityGroup {
public:
    EntityGroup(std::string name, engine::GameObject& instanceRoot, float instanceAutoReleaseInterval,
                int instanceCapacity, float instanceExpireTime, int priority);

    const std::string& Name() const { return name_; }
    // The object the group's instances sit under.
    engine::GameObject* InstanceRoot() const { return root_.Get(); }

    float InstanceAutoReleaseInterval() const { return pool_.AutoReleaseInterval(); }
    void SetInstanceAutoReleaseInterval(float seconds) { pool_.SetAutoReleaseInterval(seconds); }
    int InstanceCapacity() const { return pool_.Capacity(); }
    void SetInstanceCapacity(int capacity) { pool_.SetCapacity(capacity); }
    float InstanceExpireTime() const { return pool_.ExpireTime(); }
    void SetInstanceExpireTime(float seconds) { pool_.SetExpireTime(seconds); }
    int Priority() const { return pool_.Priority(); }
    void SetPriority(int priority) { pool_.SetPriority(priority); }

    // Shown entities.
    size_t EntityCount() const { return entities_.Count(); }
    bool HasEntity(int entityId) const { return GetEntity(entityId) != nullptr; }
    bool HasEntity(std::string_view entityAssetName) const { return GetEntity(entityAssetName) != nullptr; }
    Entity* GetEntity(int entityId) const;
    Entity* GetEntity(std::string_view entityAssetName) const;
    std::vector<Entity*> GetEntities(std::string_view entityAssetName) const;
    std::vector<Entity*> GetAllEntities() const;

    // Instances the pool holds, shown and hidden.
    size_t InstanceCount() const { return pool_.Count(); }

private:
    friend class EntityComponent;

    std::string name_;
    engine::WeakRef<engine::GameObject> root_;
    ObjectPool<EntityInstanceObject> pool_;
    EntityList entities_{&Entity::groupSlot_};  // shown, in show order
};

}  // namespace framework
