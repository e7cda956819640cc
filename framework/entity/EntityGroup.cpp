#include "framework/entity/EntityGroup.h"

#include "engine/loop/World.h"

namespace framework {

EntityGroup::EntityGroup(std::string name, engine::GameObject& instanceRoot, float instanceAutoReleaseInterval,
                         int instanceCapacity, float instanceExpireTime, int priority)
    : name_(name),
      root_(&instanceRoot),
      pool_("Entity Instance Pool (" + name + ")", instanceRoot.world().time(), instanceAutoReleaseInterval,
            instanceCapacity, instanceExpireTime, priority) {}

size_t EntityGroup::EntityCount() const {
    size_t count = 0;
    for (const auto& e : entities_)
        count += e ? 1 : 0;
    return count;
}

Entity* EntityGroup::GetEntity(int entityId) const {
    for (const auto& ref : entities_)
        if (Entity* e = ref.Get(); e && e->Id() == entityId)
            return e;
    return nullptr;
}

Entity* EntityGroup::GetEntity(std::string_view entityAssetName) const {
    for (const auto& ref : entities_)
        if (Entity* e = ref.Get(); e && e->EntityAssetName() == entityAssetName)
            return e;
    return nullptr;
}

std::vector<Entity*> EntityGroup::GetEntities(std::string_view entityAssetName) const {
    std::vector<Entity*> out;
    for (const auto& ref : entities_)
        if (Entity* e = ref.Get(); e && e->EntityAssetName() == entityAssetName)
            out.push_back(e);
    return out;
}

std::vector<Entity*> EntityGroup::GetAllEntities() const {
    std::vector<Entity*> out;
    out.reserve(entities_.size());
    for (const auto& ref : entities_)
        if (Entity* e = ref.Get())
            out.push_back(e);
    return out;
}

}  // namespace framework
