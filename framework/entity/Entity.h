// The entity manager's record of one entity instance, a component on the instance's root beside
// its logic: the id it is shown with, its asset, its group, its logic and its attachments. It stays
// with the instance while the instance waits in its group's pool, and takes the next id when the
// instance is shown again.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace framework {

class EntityGroup;
class EntityInstanceObject;
class EntityLogic;

enum class EntityStatus {
    Unknown = 0,
    WillInit,
    Inited,
    WillShow,
    Showed,
    WillHide,
    Hidden,
    WillRecycle,
    Recycled,
};

class Entity final : public engine::Component {
public:
    // The id of the current or last show.
    int Id() const { return id_; }
    const std::string& EntityAssetName() const { return assetName_; }
    // The instance's root object.
    engine::GameObject* Handle() const { return &gameObject(); }
    framework::EntityGroup* EntityGroup() const { return group_; }
    EntityLogic* Logic() const { return logic_.Get(); }
    EntityStatus Status() const { return status_; }

    // The entity this one is attached to, and the ones attached to it (in attach order).
    Entity* ParentEntity() const { return parent_.Get(); }
    std::vector<Entity*> ChildEntities() const;
    size_t ChildEntityCount() const;

private:
    friend class EntityComponent;
    friend class EntityGroup;
    friend class EntityInstanceObject;

    int id_ = 0;
    std::string assetName_;
    framework::EntityGroup* group_ = nullptr;
    EntityInstanceObject* instance_ = nullptr;  // its place in the group's pool, while it has one
    engine::WeakRef<EntityLogic> logic_;
    EntityStatus status_ = EntityStatus::Unknown;
    engine::WeakRef<Entity> parent_;
    std::vector<engine::WeakRef<Entity>> children_;
    size_t shownSlot_ = 0;  // in the manager's list of shown entities
    size_t groupSlot_ = 0;  // in its group's
    // The user data of the last show when the caller handed it over: kept until the next show.
    std::shared_ptr<const void> shownData_;
};

}  // namespace framework
