/*
 * Drives an entity's life from initialisation through show to hide. Initialisation caches a clip
 * player, a show stores the data, places the instance and then subscribes events, and a hide
 * unsubscribes before the base class hides. The data is held weakly, so readers must allow for it
 * being gone.
 */
#include "game/shell/entity/Entity.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/core/Log.h"
#include "framework/entity/EntityComponent.h"
#include "game/shell/GameEntry.h"
#include "game/shell/entity/EntityExtension.h"

namespace frimble {

namespace {

// The instance root is searched whatever its own state (it is still inactive while the logic is
// initialised); below it, only objects that are active themselves.
engine::ClipPlayer* FindActiveClipPlayer(const engine::GameObject& object, bool isRoot) {
    // An inactive child rules out its whole subtree, even active objects inside it.
    if (!isRoot && !object.activeSelf())
        return nullptr;
    if (auto* player = object.GetComponent<engine::ClipPlayer>())
        return player;
    // Depth first: a player deep under the first child wins over one directly on the second.
    for (const auto& child : object.children())
        if (auto* player = FindActiveClipPlayer(*child, false))
            return player;
    return nullptr;
}

}  // namespace

int Entity::TypeId() const {
    const EntityData* data = m_EntityData.Get();
    return data ? data->TypeId() : 0;
}

void Entity::HideSelf() {
    framework::EntityComponent* entities = GameEntry::Entity.Get();
    if (!entities || !entities->HasEntity(Id()))
        return;
    EntityExtension::HideEntity(*entities, *this);
}

void Entity::OnInit(const framework::ObjectRef& userData) {
    EntityLogic::OnInit(userData);
    m_CachedAnimator = FindActiveClipPlayer(gameObject(), true);
}

void Entity::OnShow(const framework::ObjectRef& userData) {
    EntityLogic::OnShow(userData);
    EntityData* data = userData.As<EntityData>();
    if (!data) {
        // Clears the data of an earlier show, so TypeId gives 0 instead of the old row. OnHide
        // still calls UnsubscribeEvent after this return, so overrides must cope with having no
        // subscription.
        m_EntityData.Reset();
        framework::Log::Error("Entity data is invalid.");
        return;
    }
    m_EntityData = data;
    SetName(framework::Log::Format("[Entity {0}]", Id()));
    engine::Transform& transform = CachedTransform();
    transform.set_localPosition(data->Position());
    transform.set_localRotation(data->Rotation());
    transform.set_localScale(data->Scale());
    // Last, so handlers find the data and transform already set.
    SubscribeEvent();
}

void Entity::OnHide(bool isShutdown, const framework::ObjectRef& userData) {
    UnsubscribeEvent();
    EntityLogic::OnHide(isShutdown, userData);
}

}  // namespace frimble
