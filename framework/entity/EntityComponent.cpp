/*
 * Runs entities from request to pool. A show is checked, recorded by id and serial, and sent to
 * the template cache; the answer finds the record by its serial, takes a pooled or new instance,
 * enters it in the lists and calls its logic. A hide goes the other way: attached entities first,
 * then detaching, the logic's OnHide, the lists, OnRecycle and the pool. The id map, the list of
 * shown entities and each group's list describe the same entities and have to change together.
 * Logic callbacks may call back into the manager, so the order of state changes around them
 * matters.
 */
#include "framework/entity/EntityComponent.h"

#include <algorithm>
#include <exception>

#include "engine/assets/AssetLoader.h"
#include "engine/assets/AssetPath.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateCache.h"
#include "engine/loop/World.h"
#include "framework/base/FrameworkRegistry.h"
#include "framework/core/Log.h"
#include "framework/core/TypeName.h"
#include "framework/data/ReadDataAsset.h"
#include "framework/entity/EntityEvents.h"
#include "framework/event/EventComponent.h"

namespace framework {

// Requests are cancelled because their callbacks hold this object's address. The list of requests
// is used rather than the loads, as a load hidden meanwhile is gone while its request may still be
// out.
EntityComponent::~EntityComponent() {
    FrameworkRegistry::UnregisterModule(*this);
    if (auto* loader = world().FindService<engine::AssetLoader>())
        for (const Request& request : requests_)
            loader->Cancel(request.id);
    // Instances whose object is already gone are simply forgotten.
    for (auto& group : groups_)
        group->pool_.Shutdown();
}

// Groups named in the settings get the default pool values. An empty or repeated name is logged by
// AddEntityGroup and skipped, and the names after it are still added.
void EntityComponent::OnAwake() {
    FrameworkRegistry::RegisterModule(*this, ModuleOrder::Entities);
    for (const std::string& name : entityGroupNames)
        AddEntityGroup(name);
}

// The flag is set first: from then on Show refuses, so a logic's OnHide can not start new loads,
// and Hide skips OnRecycle and the return to the pool. The pools are shut down only after the
// logics have had their OnHide.
void EntityComponent::OnDestroy() {
    shutdown_ = true;
    loading_.clear();
    HideAllLoadedEntities();
    for (auto& group : groups_)
        group->pool_.Shutdown();
}

// Made on first use, and made again if the object was destroyed since, as only a weak reference to
// it is kept.
engine::Transform& EntityComponent::Staging() {
    if (engine::GameObject* staging = staging_.Get())
        return staging->transform();
    // New instances are made under this inactive object, so nothing in them wakes before its show.
    engine::GameObject& staging = gameObject().CreateChild("Entity Staging");
    staging.SetActive(false);
    staging_ = &staging;
    return staging.transform();
}

bool EntityComponent::AddEntityGroup(const std::string& entityGroupName, float instanceAutoReleaseInterval,
                                     int instanceCapacity, float instanceExpireTime, int priority) {
    if (entityGroupName.empty()) {
        Log::Error("Entity group name is invalid.");
        return false;
    }
    if (HasEntityGroup(entityGroupName)) {
        Log::Error("Entity group '{0}' exists already.", entityGroupName);
        return false;
    }
    engine::GameObject& root = gameObject().CreateChild("Entity Group - " + entityGroupName);
    // Groups are held by pointer, so the group addresses kept in entities and in running loads
    // stay valid when this list grows.
    groups_.push_back(std::make_unique<EntityGroup>(entityGroupName, root, instanceAutoReleaseInterval,
                                                    instanceCapacity, instanceExpireTime, priority));
    return true;
}

EntityGroup* EntityComponent::GetEntityGroup(std::string_view entityGroupName) const {
    for (const auto& group : groups_)
        if (group->Name() == entityGroupName)
            return group.get();
    return nullptr;
}

std::vector<EntityGroup*> EntityComponent::GetAllEntityGroups() const {
    std::vector<EntityGroup*> out;
    out.reserve(groups_.size());
    for (const auto& group : groups_)
        out.push_back(group.get());
    return out;
}

// Null both for an id that is not shown and for one whose instance was destroyed without a hide,
// since the map holds weak references.
Entity* EntityComponent::GetEntity(int entityId) const {
    auto it = entities_.find(entityId);
    return it == entities_.end() ? nullptr : it->second.Get();
}

Entity* EntityComponent::GetEntity(std::string_view entityAssetName) const {
    return shown_.FindByAsset(entityAssetName);
}

std::vector<Entity*> EntityComponent::GetEntities(std::string_view entityAssetName) const {
    return shown_.All(&entityAssetName);
}

std::vector<Entity*> EntityComponent::GetAllLoadedEntities() const {
    return shown_.All();
}

std::vector<int> EntityComponent::GetAllLoadingEntityIds() const {
    std::vector<std::pair<uint64_t, int>> bySerial;
    for (const auto& [id, load] : loading_)
        bySerial.emplace_back(load.serial, id);
    // The map is keyed by id and does not tell the order of the requests, so the serials do:
    // showing 7 and then 3 gives serials 1 and 2, and the result is 7, 3.
    std::sort(bySerial.begin(), bySerial.end());
    std::vector<int> out;
    for (const auto& entry : bySerial)
        out.push_back(entry.second);
    return out;
}

// Having an id is not enough, because an entity keeps its last id after a hide. If entity 5 was
// hidden and another instance is now shown as 5, the old pointer fails the comparison. The pointer
// is read, so it must still point to a live entity.
bool EntityComponent::IsValidEntity(const Entity* entity) const {
    return entity && GetEntity(entity->Id()) == entity;
}

// ---------------------------------------------------------------------------------------------
// Showing

void EntityComponent::FailShow(int entityId, const EntityLogicFactory& logic, const std::string& assetName,
                               const std::string& groupName, const std::string& error, ObjectRef userData,
                               std::shared_ptr<const void> keepAlive, bool refused) {
    // A refused request is a mistake of the caller's and always logged; a failed load only when
    // nobody listens for the failure.
    auto* events = FrameworkRegistry::GetComponent<EventComponent>();
    if (refused || !events || events->Count(ShowEntityFailureEventArgs::EventId()) == 0)
        Log::Error("Show entity '{0}' from '{1}' failed: {2}", entityId,
                   engine::PrintableAssetName(assetName), error);
    // A request refused for having no logic type comes through here too, so void stands in for the
    // missing type.
    const std::type_info& type = logic.type ? *logic.type : typeid(void);
    FireFrameworkEvent(ObjectRef(this),
                       ShowEntityFailureEventArgs::Create(entityId, type, assetName, groupName, error,
                                                          std::move(userData), std::move(keepAlive)));
}

void EntityComponent::Show(int entityId, EntityLogicFactory logic, const std::string& entityAssetName,
                           const std::string& entityGroupName, int priority, ObjectRef userData,
                           std::shared_ptr<const void> keepAlive) {
    // Moves the user data out, so it may run once only; each use below returns straight after it.
    auto refuse = [&](const std::string& error) {
        FailShow(entityId, logic, entityAssetName, entityGroupName, error, std::move(userData),
                 std::move(keepAlive), true);
    };
    if (shutdown_)
        return refuse("The entity manager is shutting down.");
    if (!logic.type || !logic.create)
        return refuse("Entity logic type is invalid.");
    if (entityAssetName.empty())
        return refuse("Entity asset name is invalid.");
    if (entityGroupName.empty())
        return refuse("Entity group name is invalid.");
    // An id may be in use in two places, among the shown entities or among the loads, and both
    // have to be free before a new load is recorded.
    if (HasEntity(entityId))
        return refuse("Entity id '" + std::to_string(entityId) + "' is shown already.");
    if (IsLoadingEntity(entityId))
        return refuse("Entity '" + std::to_string(entityId) + "' is being loaded already.");
    EntityGroup* group = GetEntityGroup(entityGroupName);
    if (!group)
        return refuse("Entity group '" + entityGroupName + "' does not exist.");

    // The serial tells apart two requests for the same id. Show 5 (serial 1), hide it, show 5
    // again (serial 2): the answer to serial 1 finds no load and is dropped, and only the second
    // one shows the entity.
    const uint64_t serial = ++serial_;
    // Reuses the node of a finished load when one is spare. The reference stays valid while other
    // loads come and go, as map nodes do not move. Serial, group and start time are still those of
    // the earlier load, so all fields are set anew below.
    Loading& load = loading_.insert(spareLoads_.Take(entityId)).position->second;
    load.serial = serial;
    load.logic = std::move(logic);
    load.assetName = entityAssetName;
    load.group = group;
    load.userData = std::move(userData);
    load.keepAlive = std::move(keepAlive);
    load.started = world().time().unscaledTime;
    // The callbacks hold the manager itself and the serial alone, small enough to be kept without
    // an allocation; the manager cancels every request still out when it goes, so neither runs
    // after it.
    const int request = world().Service<engine::TemplateCache>().Load(
        entityAssetName, priority,
        [this, serial](const engine::TemplatePtr& t) { OnTemplateLoaded(serial, t); },
        [this, serial](const std::string& error) { OnTemplateFailed(serial, error); });
    // Kept apart from the load, because hiding a loading entity drops the load but leaves the
    // request running, and the destructor must still be able to cancel it.
    requests_.push_back({serial, request});
}

// Takes the request off the list even when its load is gone, since an answered request needs no
// cancelling. The last entry fills the gap, as order does not matter here: serials 4, 5, 6 become
// 6, 5 once 4 is answered.
EntityComponent::LoadingMap::iterator EntityComponent::Answered(uint64_t serial) {
    for (size_t i = 0; i < requests_.size(); ++i) {
        if (requests_[i].serial == serial) {
            requests_[i] = requests_.back();
            requests_.pop_back();
            break;
        }
    }
    for (auto it = loading_.begin(); it != loading_.end(); ++it)
        if (it->second.serial == serial)
            return it;
    return loading_.end();  // hidden while loading
}

void EntityComponent::KeepLoadNode(LoadingMap::node_type node) {
    // What the load held on to goes now (the caller's data above all); only the room of the asset
    // name stays.
    Loading& load = node.mapped();
    load.logic = {};
    load.assetName.clear();
    load.group = nullptr;
    load.userData = {};
    load.keepAlive.reset();
    spareLoads_.Keep(std::move(node));
}

// The request itself is not cancelled; its answer later finds no load with that serial and does
// nothing. No event is fired.
void EntityComponent::Discard(LoadingMap::iterator it) {
    KeepLoadNode(loading_.extract(it));
}

void EntityComponent::Remember(int entityId, Entity& entity) {
    if (auto it = entities_.find(entityId); it != entities_.end()) {
        it->second = &entity;  // an instance destroyed without a hide left its id behind
        return;
    }
    EntityMap::node_type node = spareEntities_.Take(entityId);
    node.mapped() = &entity;
    // The insert can not meet an existing key, as the lookup above has just found none.
    entities_.insert(std::move(node));
}

EntityComponent::EntityMap::iterator EntityComponent::Erase(EntityMap::iterator it) {
    // The next position is taken before the node leaves the map, because extracting makes the
    // given iterator invalid. Returning it lets a caller erase while walking the map.
    auto next = std::next(it);
    EntityMap::node_type node = entities_.extract(it);
    node.mapped().Reset();
    spareEntities_.Keep(std::move(node));
    return next;
}

void EntityComponent::OnTemplateFailed(uint64_t serial, const std::string& error) {
    auto it = Answered(serial);
    if (it == loading_.end())
        return;
    // Copied now, since the iterator can not be used once the node is extracted. The load leaves
    // the map before the failure is reported, so the id no longer counts as loading by then.
    const int entityId = it->first;
    LoadingMap::node_type node = loading_.extract(it);
    Loading& load = node.mapped();
    FailShow(entityId, load.logic, load.assetName, load.group->Name(), error, std::move(load.userData),
             std::move(load.keepAlive), false);
    KeepLoadNode(std::move(node));
}

// Prefers a waiting instance of the same asset and makes a new one only when the pool has none
// left. On failure it returns null and fills in the error; otherwise the error is untouched.
EntityInstanceObject* EntityComponent::TakeInstance(EntityGroup& group, const std::string& assetName,
                                                    const engine::Template& t, std::string& error) {
    while (EntityInstanceObject* pooled = group.pool_.Spawn(assetName)) {
        if (pooled->Target().As<engine::GameObject>())
            return pooled;
        // Destroyed behind the manager's back: drop it and look again.
        group.pool_.Unspawn(pooled);
        group.pool_.ReleaseObject(pooled);
    }
    engine::GameObject* instance = engine::Instantiate(world(), t, &Staging());
    if (!instance) {
        error = "Entity asset '" + assetName + "' holds no object.";
        return nullptr;
    }
    // Switched off while still under the inactive staging object. Moved first, it would become
    // active under the group's root and wake before its show.
    instance->SetActive(false);
    engine::GameObject* root = group.InstanceRoot();
    instance->transform().SetParent(root ? &root->transform() : nullptr, false);
    EntityInstanceObject* object = EntityInstanceObject::Create(assetName, *instance);
    group.pool_.Register(object, true);
    return object;
}

void EntityComponent::OnTemplateLoaded(uint64_t serial, const engine::TemplatePtr& t) {
    auto it = Answered(serial);
    if (it == loading_.end())
        return;
    const int entityId = it->first;
    // The node is held here while the logic runs, so the load stays readable even if OnInit or
    // OnShow requests or hides other entities. It is cleared and kept as a spare only afterwards.
    LoadingMap::node_type node = loading_.extract(it);
    Loading& load = node.mapped();
    std::string error;
    EntityInstanceObject* instance = TakeInstance(*load.group, load.assetName, *t, error);
    if (!instance) {
        FailShow(entityId, load.logic, load.assetName, load.group->Name(), error, std::move(load.userData),
                 std::move(load.keepAlive), false);
    } else {
        ShowInstance(entityId, load, *instance);
    }
    KeepLoadNode(std::move(node));
}

// The instance may be fresh or may have been shown before, so everything left over from an earlier
// show is overwritten, including its id, group and attachments.
void EntityComponent::ShowInstance(int entityId, Loading& load, EntityInstanceObject& pooled) {
    engine::GameObject& instance = *pooled.Target().As<engine::GameObject>();
    Entity& entity = instance.GetOrAddComponent<Entity>();
    entity.instance_ = &pooled;
    entity.id_ = entityId;
    entity.assetName_ = load.assetName;
    entity.group_ = load.group;
    entity.status_ = EntityStatus::WillInit;
    entity.parent_.Reset();
    entity.children_.clear();
    // Copied, not moved, because the event at the end still needs it. The assignment also lets go
    // of the data of the previous show.
    entity.shownData_ = load.keepAlive;

    // The logic: the one the instance has when it is of the asked type, else a new one.
    EntityLogic* logic = entity.logic_.Get();
    // The types must match exactly; a logic of a derived class is replaced as well. An instance
    // last shown with one logic class and now asked for with another loses the old component and
    // gets the new one.
    if (logic && typeid(*logic) != *load.logic.type) {
        logic->set_enabled(false);
        world().Destroy(*logic);
        logic = nullptr;
    }
    if (!logic) {
        // The asset may already carry a logic of the asked type, which is then used instead of
        // adding a second one.
        for (const auto& component : instance.components())
            if (const engine::Component& held = *component; typeid(held) == *load.logic.type)
                logic = static_cast<EntityLogic*>(component.get());
        if (!logic)
            logic = &load.logic.create(instance);
        entity.logic_ = logic;
        logic->entity_ = &entity;
    }
    logic->set_enabled(true);

    // The entity enters the map and both lists before its logic runs, so inside OnInit and OnShow
    // it can be found by id, be attached, or even be hidden.
    Remember(entityId, entity);
    shown_.Add(entity);
    load.group->entities_.Add(entity);
    const auto duration = static_cast<float>(world().time().unscaledTime - load.started);
    try {
        if (!logic->initialized_) {
            // Marked before the call, so an OnInit that throws is not run again at the next show
            // of the same logic. OnInit runs once for a logic, OnShow at every show.
            logic->initialized_ = true;
            logic->OnInit(load.userData);
        }
        entity.status_ = EntityStatus::WillShow;
        logic->OnShow(load.userData);
    } catch (const std::exception& e) {
        // The user data is copied here, not moved. The entity stays in the lists with a status
        // short of Showed, so updates pass it over until a hide takes it out.
        FailShow(entityId, load.logic, load.assetName, load.group->Name(),
                 std::string("The logic's show failed: ") + e.what(), load.userData, load.keepAlive, true);
        return;
    }
    // OnShow may have hidden its own entity. Its status is then Recycled, and setting it to Showed
    // would mark a pooled instance as shown.
    if (entity.status_ == EntityStatus::WillShow)
        entity.status_ = EntityStatus::Showed;
    FireFrameworkEvent(ObjectRef(this), ShowEntitySuccessEventArgs::Create(entity, entityId, *load.logic.type,
                                                                           load.assetName, load.group->Name(),
                                                                           duration, std::move(load.userData),
                                                                           std::move(load.keepAlive)));
}

// ---------------------------------------------------------------------------------------------
// Hiding

void EntityComponent::HideEntity(int entityId, ObjectRef userData) {
    // An entity still loading has no logic yet, so giving up the load is all there is to do, and
    // no OnHide is called.
    if (auto it = loading_.find(entityId); it != loading_.end()) {
        Discard(it);
        return;
    }
    Entity* entity = GetEntity(entityId);
    if (!entity) {
        Log::Error("Can not find entity '{0}'.", entityId);
        return;
    }
    Hide(*entity, userData);
}

void EntityComponent::HideEntity(Entity& entity, ObjectRef userData) {
    // Catches a second hide and a pooled entity whose old id now belongs to another; hiding by id
    // would take the wrong one.
    if (!IsValidEntity(&entity)) {
        Log::Error("Entity '{0}' is not shown; it can not be hidden.", entity.Id());
        return;
    }
    Hide(entity, userData);
}

void EntityComponent::HideEntity(EntityLogic& logic, ObjectRef userData) {
    Entity* entity = logic.Entity();
    if (!entity) {
        Log::Error("Entity logic '{0}' has never been shown.", logic.Name());
        return;
    }
    HideEntity(*entity, std::move(userData));
}

void EntityComponent::Forget(Entity& entity) {
    auto it = entities_.find(entity.id_);
    // The id is freed only if it still leads to this entity, so a newer holder of the same id
    // keeps its entry.
    if (it != entities_.end() && it->second.Get() == &entity)
        Erase(it);
    shown_.Remove(entity);
    if (entity.group_)
        entity.group_->entities_.Remove(entity);
}

// Works depth first. If A carries B and C, and B carries D, the logics get OnHide in the order D,
// B, C, A.
void EntityComponent::Hide(Entity& entity, const ObjectRef& userData) {
    // Attached entities go first, the earliest attached first.
    for (;;) {
        // The search starts over after each child, because the child's logic may attach, detach or
        // hide others and so change this list.
        Entity* child = nullptr;
        for (const auto& ref : entity.children_)
            if ((child = ref.Get()))
                break;
        if (!child)
            break;
        Hide(*child, userData);
        // Usually the child has detached itself by now. If its own hide was already under way it
        // returned early, and without this removal the loop would pick it again without end.
        std::erase_if(entity.children_,
                      [child](const engine::WeakRef<Entity>& e) { return !e || e.Get() == child; });
    }
    if (entity.status_ == EntityStatus::WillHide || entity.status_ >= EntityStatus::Hidden)
        return;  // a child's hide hid this one meanwhile
    // Detaching comes while both logics are live and this one is not yet hidden, so the detach
    // callbacks run before OnHide.
    Detach(entity, userData);
    entity.status_ = EntityStatus::WillHide;
    EntityLogic* logic = entity.Logic();
    if (logic)
        logic->OnHide(shutdown_, userData);
    entity.status_ = EntityStatus::Hidden;
    // The entity can still be found by id during OnHide. By OnRecycle it has left the map and the
    // lists, and its id is free for another show.
    Forget(entity);
    entity.status_ = EntityStatus::WillRecycle;
    if (logic && !shutdown_)
        logic->OnRecycle();
    entity.status_ = EntityStatus::Recycled;
    // Comes last, since from here on the pool may hand the instance to another show. On shutdown
    // the pools are closed as a whole instead.
    if (entity.group_ && entity.instance_ && !shutdown_)
        entity.group_->pool_.Unspawn(entity.instance_);
}

void EntityComponent::HideAllLoadedEntities(ObjectRef userData) {
    // The front is asked for afresh each time, as hiding one entity also takes its attached
    // entities off the list.
    while (Entity* entity = shown_.Front()) {
        Hide(*entity, userData);
        // An entity whose hide was cut short leaves the lists anyway, so the loop ends.
        if (shown_.Front() == entity)
            Forget(*entity);
    }
    DropDestroyed();
}

void EntityComponent::HideAllLoadingEntities() {
    // The requests go on, and their answers are dropped for want of a load. Unlike a single hide,
    // this frees the nodes instead of keeping them as spares.
    loading_.clear();
}

// ---------------------------------------------------------------------------------------------
// Attachments

void EntityComponent::AttachEntity(int childEntityId, int parentEntityId, engine::Transform* parentTransform,
                                   ObjectRef userData) {
    if (childEntityId == parentEntityId) {
        Log::Error("Can not attach entity when child entity id equals to parent entity id '{0}'.",
                   parentEntityId);
        return;
    }
    Entity* child = GetEntity(childEntityId);
    if (!child) {
        Log::Error("Can not find child entity '{0}'.", childEntityId);
        return;
    }
    if (child->status_ >= EntityStatus::WillHide) {
        Log::Error("Can not attach entity '{0}' while it is being hidden.", childEntityId);
        return;
    }
    Entity* parent = GetEntity(parentEntityId);
    if (!parent) {
        Log::Error("Can not find parent entity '{0}'.", parentEntityId);
        return;
    }
    if (parent->status_ >= EntityStatus::WillHide) {
        Log::Error("Can not attach entity '{0}' to entity '{1}', which is being hidden.", childEntityId,
                   parentEntityId);
        return;
    }
    // Walks up from the new parent to keep attachments free of loops. With B attached to A and C
    // to B, attaching A to C meets C, B and then A, and is refused. A loop would make Hide call
    // itself without end.
    for (Entity* above = parent; above; above = above->ParentEntity()) {
        if (above == child) {
            Log::Error("Can not attach entity '{0}' under its own attached entity '{1}'.", childEntityId,
                       parentEntityId);
            return;
        }
    }
    EntityLogic* childLogic = child->Logic();
    EntityLogic* parentLogic = parent->Logic();
    if (!childLogic || !parentLogic) {
        Log::Error("Can not attach entity '{0}' to entity '{1}': a logic is gone.", childEntityId,
                   parentEntityId);
        return;
    }
    engine::Transform& target = parentTransform ? *parentTransform : parentLogic->CachedTransform();
    // Must come before the new link is set, as it clears the parent. Attaching again to the same
    // parent therefore detaches first and moves the child to the end of the order.
    Detach(*child, userData);
    child->parent_ = parent;
    parent->children_.emplace_back(child);
    // Both links are in place before either logic is told, the parent's first. The manager moves
    // no transform itself; it passes the target to both logics.
    parentLogic->OnAttached(*childLogic, target, userData);
    childLogic->OnAttachTo(*parentLogic, target, userData);
}

void EntityComponent::AttachEntity(int childEntityId, int parentEntityId,
                                   std::string_view parentTransformPath, ObjectRef userData) {
    Entity* parent = GetEntity(parentEntityId);
    if (!parent || !parent->Logic()) {
        Log::Warning("Parent entity '{0}' is invalid.", parentEntityId);
        return;
    }
    engine::Transform& root = parent->Logic()->CachedTransform();
    engine::Transform* target = &root;
    if (!parentTransformPath.empty()) {
        // A path that is not found gives a warning and falls back to the root of the parent's
        // logic, so the attachment still happens. An empty path means that root without a warning.
        target = root.Find(parentTransformPath);
        if (!target) {
            Log::Warning("Can not find transform path '{0}' from parent entity '{1}'.", parentTransformPath,
                         parent->Logic()->Name());
            target = &root;
        }
    }
    AttachEntity(childEntityId, parentEntityId, target, std::move(userData));
}

void EntityComponent::Detach(Entity& child, const ObjectRef& userData) {
    Entity* parent = child.parent_.Get();
    // Cleared before the callbacks, so a logic that detaches again from inside one finds no parent
    // and nothing runs twice. If the parent was destroyed, only this link is dropped and no
    // callback is made.
    child.parent_.Reset();
    if (!parent)
        return;
    std::erase_if(parent->children_,
                  [&child](const engine::WeakRef<Entity>& e) { return !e || e.Get() == &child; });
    EntityLogic* parentLogic = parent->Logic();
    EntityLogic* childLogic = child.Logic();
    if (parentLogic && childLogic) {
        parentLogic->OnDetached(*childLogic, userData);
        childLogic->OnDetachFrom(*parentLogic, userData);
    }
}

void EntityComponent::DetachEntity(int childEntityId, ObjectRef userData) {
    Entity* child = GetEntity(childEntityId);
    if (!child) {
        Log::Error("Can not find child entity '{0}'.", childEntityId);
        return;
    }
    Detach(*child, userData);
}

void EntityComponent::DetachChildEntities(int parentEntityId, ObjectRef userData) {
    Entity* parent = GetEntity(parentEntityId);
    if (!parent) {
        Log::Error("Can not find parent entity '{0}'.", parentEntityId);
        return;
    }
    // Each pass shortens the list: Detach takes the front child out, and a dead reference, which
    // has no entity to detach, is removed by hand.
    while (!parent->children_.empty()) {
        Entity* child = parent->children_.front().Get();
        if (!child) {
            parent->children_.erase(parent->children_.begin());
            continue;
        }
        Detach(*child, userData);
    }
}

Entity* EntityComponent::GetParentEntity(int childEntityId) const {
    Entity* child = GetEntity(childEntityId);
    return child ? child->ParentEntity() : nullptr;
}

std::vector<Entity*> EntityComponent::GetChildEntities(int parentEntityId) const {
    Entity* parent = GetEntity(parentEntityId);
    return parent ? parent->ChildEntities() : std::vector<Entity*>{};
}

// ---------------------------------------------------------------------------------------------
// Instances

EntityInstanceObject* EntityComponent::PooledOf(engine::GameObject& instance) const {
    // The record stays on the instance while it waits in the pool, so lock and priority can be set
    // for hidden instances too. An object that was never shown is logged and gives null, which the
    // callers skip.
    auto* entity = instance.GetComponent<Entity>();
    if (!entity || !entity->instance_) {
        Log::Error("'{0}' is not an entity instance.", instance.name());
        return nullptr;
    }
    return entity->instance_;
}

void EntityComponent::SetInstanceLocked(engine::GameObject& instance, bool locked) {
    if (EntityInstanceObject* pooled = PooledOf(instance))
        pooled->SetLocked(locked);
}

void EntityComponent::SetInstanceLocked(EntityLogic& logic, bool locked) {
    SetInstanceLocked(logic.gameObject(), locked);
}

void EntityComponent::SetInstancePriority(EntityLogic& logic, int priority) {
    if (EntityInstanceObject* pooled = PooledOf(logic.gameObject()))
        pooled->SetPriority(priority);
}

// Cleans up after instances destroyed from outside. No logic callbacks are made for them; the id,
// the list entries and the pool's record are simply dropped.
void EntityComponent::DropDestroyed() {
    for (auto it = entities_.begin(); it != entities_.end();) {
        if (it->second) {
            ++it;
            continue;
        }
        Log::Warning("Entity '{0}' was destroyed without being hidden; the entity manager forgets it.",
                     it->first);
        it = Erase(it);
    }
    shown_.Compact();
    for (auto& group : groups_) {
        group->entities_.Compact();
        group->pool_.ReleaseOrphans();
    }
}

void EntityComponent::FrameworkUpdate(float elapseSeconds, float realElapseSeconds) {
    size_t live = 0;
    for (auto& group : groups_) {
        // A snapshot: an update may show, hide or attach. Hidden entities are skipped below; shows
        // complete in the AssetLoads phase, never inside this loop.
        updating_.clear();
        group->entities_.ForEach([this](Entity& e) { updating_.push_back(&e); });
        // Adds up the live entities of all groups, to be compared with the number of known ids at
        // the end.
        live += updating_.size();
        // Each entity, its logic's handle and the logic sit apart on the heap: they are asked for a
        // few entities ahead, each once what leads to it is near.
        constexpr size_t kAhead = 6;
        const size_t count = updating_.size();
        for (size_t i = 0; i < count; ++i) {
            // At i = 0 this asks for entity 6's logic handle, entity 3's token and entity 1's
            // logic. Three steps later the handle of entity 6 is near, so its token can be looked
            // up cheaply. The bounds checks keep the look ahead inside the snapshot.
            if (i + kAhead < count)
                __builtin_prefetch(&updating_[i + kAhead]->logic_);
            if (i + kAhead / 2 < count)
                __builtin_prefetch(updating_[i + kAhead / 2]->logic_.token().get());
            if (i + 1 < count)
                if (EntityLogic* next = updating_[i + 1]->logic_.Get())
                    __builtin_prefetch(next);
            Entity* entity = updating_[i];
            // Checked at the entity's turn, not when the snapshot was taken, so one hidden by an
            // earlier update in the same pass gets no OnUpdate.
            if (entity->status_ != EntityStatus::Showed)
                continue;
            if (EntityLogic* logic = entity->Logic())
                logic->OnUpdate(elapseSeconds, realElapseSeconds);
        }
        group->pool_.Update(realElapseSeconds);
    }
    // Only the raw pointers go; the room stays for the next update.
    updating_.clear();
    // With 10 ids and 9 live entities, one instance is gone. If an update hid another one
    // meanwhile, the counts are 9 and 9, and the cleanup waits for the next update.
    if (live < entities_.size())
        DropDestroyed();  // some instance was destroyed without a hide
}

}  // namespace framework
