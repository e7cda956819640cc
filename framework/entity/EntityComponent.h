// The entity manager. ShowEntity loads the entity's template (engine TemplateCache) and, in the
// AssetLoads phase of a later frame, takes a hidden instance of that asset from the group's pool
// or instantiates a new one under the group's object, puts the logic on its root, and runs OnInit
// (new logics only) and OnShow; the queued ShowEntitySuccess / ShowEntityFailure event follows.
// Ids are the caller's; an id that is shown or loading is refused. HideEntity hides the attached
// entities first (recursively, in attach order), detaches the entity, runs OnHide and OnRecycle
// and gives the instance back to its group's pool for the next show of that asset. A hide of a
// loading id discards the load: its later completion shows nothing.
//
// Every framework update each shown entity gets OnUpdate, group by group in the order the groups
// were added, and within a group in show order.
//
// User data: an ObjectRef does not own its target, so the caller keeps it alive until the show
// completes and for as long as the logic reads it. Data handed over as a shared_ptr is kept by the
// manager from the request until the instance is shown again (or released).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/SpareNodes.h"
#include "framework/base/FrameworkComponent.h"
#include "framework/base/FrameworkModule.h"
#include "framework/core/ObjectRef.h"
#include "framework/entity/Entity.h"
#include "framework/entity/EntityGroup.h"
#include "framework/entity/EntityList.h"
#include "framework/entity/EntityLogic.h"

namespace framework {

// Which logic class a show puts on the instance: its exact type (a logic of that type already on
// the root, from the template or an earlier show, is used) and how to add one.
struct EntityLogicFactory {
    const std::type_info* type = nullptr;
    std::function<EntityLogic&(engine::GameObject&)> create;

    template <class TLogic>
    static EntityLogicFactory Of() {
        static_assert(std::is_base_of_v<EntityLogic, TLogic>, "entity logics derive from EntityLogic");
        return {&typeid(TLogic),
                [](engine::GameObject& o) -> EntityLogic& { return o.AddComponent<TLogic>(); }};
    }
};

class EntityComponent final : public FrameworkComponent, public IFrameworkModule {
public:
    ~EntityComponent() override;

    // Groups made with the default settings when the component wakes, as the scene names them.
    std::vector<std::string> entityGroupNames;

    // Groups. False (with an error) for an empty name or one in use.
    bool AddEntityGroup(const std::string& entityGroupName, float instanceAutoReleaseInterval = 60.0f,
                        int instanceCapacity = 16, float instanceExpireTime = 60.0f, int priority = 0);
    bool HasEntityGroup(std::string_view entityGroupName) const {
        return GetEntityGroup(entityGroupName) != nullptr;
    }
    EntityGroup* GetEntityGroup(std::string_view entityGroupName) const;
    std::vector<EntityGroup*> GetAllEntityGroups() const;
    size_t EntityGroupCount() const { return groups_.size(); }

    // Shows.
    template <class TLogic>
    void ShowEntity(int entityId, const std::string& entityAssetName, const std::string& entityGroupName,
                    int priority = 0, ObjectRef userData = {}) {
        ShowEntity(entityId, EntityLogicFactory::Of<TLogic>(), entityAssetName, entityGroupName, priority,
                   std::move(userData));
    }
    template <class TLogic, class TData>
    void ShowEntity(int entityId, const std::string& entityAssetName, const std::string& entityGroupName,
                    int priority, std::shared_ptr<TData> userData) {
        ShowEntity(entityId, EntityLogicFactory::Of<TLogic>(), entityAssetName, entityGroupName, priority,
                   std::move(userData));
    }
    void ShowEntity(int entityId, EntityLogicFactory logic, const std::string& entityAssetName,
                    const std::string& entityGroupName, int priority = 0, ObjectRef userData = {}) {
        Show(entityId, std::move(logic), entityAssetName, entityGroupName, priority, std::move(userData),
             nullptr);
    }
    template <class TData>
    void ShowEntity(int entityId, EntityLogicFactory logic, const std::string& entityAssetName,
                    const std::string& entityGroupName, int priority, std::shared_ptr<TData> userData) {
        ObjectRef ref(userData.get());
        Show(entityId, std::move(logic), entityAssetName, entityGroupName, priority, std::move(ref),
             std::shared_ptr<const void>(std::move(userData)));
    }

    // Hides. Hiding an id that is neither shown nor loading is reported as an error.
    void HideEntity(int entityId, ObjectRef userData = {});
    void HideEntity(Entity& entity, ObjectRef userData = {});
    void HideEntity(EntityLogic& logic, ObjectRef userData = {});
    void HideAllLoadedEntities(ObjectRef userData = {});
    // Every load still running is discarded: its completion shows nothing and fires nothing.
    void HideAllLoadingEntities();

    // Lookups (shown entities).
    size_t EntityCount() const { return entities_.size(); }
    bool HasEntity(int entityId) const { return GetEntity(entityId) != nullptr; }
    bool HasEntity(std::string_view entityAssetName) const { return GetEntity(entityAssetName) != nullptr; }
    Entity* GetEntity(int entityId) const;
    // The first shown entity of that asset.
    Entity* GetEntity(std::string_view entityAssetName) const;
    std::vector<Entity*> GetEntities(std::string_view entityAssetName) const;
    // In show order.
    std::vector<Entity*> GetAllLoadedEntities() const;
    std::vector<int> GetAllLoadingEntityIds() const;
    bool IsLoadingEntity(int entityId) const { return loading_.count(entityId) > 0; }
    // Whether `entity` is shown now, under the id it has.
    bool IsValidEntity(const Entity* entity) const;

    // Attachments. The child's instance moves under `parentTransform` (the parent's root when
    // null), or under the parent's descendant at `parentTransformPath` ("A/B/X"; the root when
    // empty or, with a warning, when there is no such descendant).
    void AttachEntity(int childEntityId, int parentEntityId) {
        AttachEntity(childEntityId, parentEntityId, static_cast<engine::Transform*>(nullptr));
    }
    void AttachEntity(int childEntityId, int parentEntityId, engine::Transform* parentTransform,
                      ObjectRef userData = {});
    void AttachEntity(int childEntityId, int parentEntityId, std::string_view parentTransformPath,
                      ObjectRef userData = {});
    void DetachEntity(int childEntityId, ObjectRef userData = {});
    void DetachChildEntities(int parentEntityId, ObjectRef userData = {});
    Entity* GetParentEntity(int childEntityId) const;
    std::vector<Entity*> GetChildEntities(int parentEntityId) const;

    // A locked instance stays in its group's pool whatever the capacity and expiry.
    void SetInstanceLocked(EntityLogic& logic, bool locked);
    void SetInstanceLocked(engine::GameObject& instance, bool locked);
    void SetInstancePriority(EntityLogic& logic, int priority);

    void FrameworkUpdate(float elapseSeconds, float realElapseSeconds) override;

protected:
    void OnAwake() override;
    void OnDestroy() override;

private:
    struct Loading {
        uint64_t serial = 0;
        EntityLogicFactory logic;
        std::string assetName;
        EntityGroup* group = nullptr;
        ObjectRef userData;
        std::shared_ptr<const void> keepAlive;
        double started = 0;
    };

    using LoadingMap = std::unordered_map<int, Loading>;
    using EntityMap = std::unordered_map<int, engine::WeakRef<Entity>>;

    // Map entries are kept when they leave and handed out again (spareLoads_, spareEntities_), so
    // a show in a running game makes no map node and its asset name reuses the room of an earlier
    // one. A kept load lets go of what it held.
    void KeepLoadNode(LoadingMap::node_type node);
    void Discard(LoadingMap::iterator it);
    void Remember(int entityId, Entity& entity);
    EntityMap::iterator Erase(EntityMap::iterator it);

    void Show(int entityId, EntityLogicFactory logic, const std::string& entityAssetName,
              const std::string& entityGroupName, int priority, ObjectRef userData,
              std::shared_ptr<const void> keepAlive);
    void FailShow(int entityId, const EntityLogicFactory& logic, const std::string& assetName,
                  const std::string& groupName, const std::string& error, ObjectRef userData,
                  std::shared_ptr<const void> keepAlive, bool refused);
    // A template request of the load `serial` that has not answered yet.
    struct Request {
        uint64_t serial = 0;
        int id = 0;
    };
    // The request of `serial` has answered: it is no longer out. Its load, if still waiting.
    LoadingMap::iterator Answered(uint64_t serial);
    void OnTemplateLoaded(uint64_t serial, const engine::TemplatePtr& t);
    void OnTemplateFailed(uint64_t serial, const std::string& error);
    // A hidden instance of the asset from the group's pool, or a new one, now in use.
    EntityInstanceObject* TakeInstance(EntityGroup& group, const std::string& assetName,
                                       const engine::Template& t, std::string& error);
    void ShowInstance(int entityId, Loading& load, EntityInstanceObject& pooled);
    void Hide(Entity& entity, const ObjectRef& userData);
    void Detach(Entity& child, const ObjectRef& userData);
    void Forget(Entity& entity);
    void DropDestroyed();
    engine::Transform& Staging();
    EntityInstanceObject* PooledOf(engine::GameObject& instance) const;

    std::vector<std::unique_ptr<EntityGroup>> groups_;
    EntityMap entities_;
    EntityList shown_{&Entity::shownSlot_};  // show order
    LoadingMap loading_;
    engine::SpareNodes<LoadingMap> spareLoads_;
    engine::SpareNodes<EntityMap> spareEntities_;
    std::vector<Request> requests_;
    uint64_t serial_ = 0;
    engine::WeakRef<engine::GameObject> staging_;
    std::vector<Entity*> updating_;
    bool shutdown_ = false;
};

}  // namespace framework
