/*
 * Supplies the default behaviour behind the entity callbacks. OnInit records the layer and parent
 * that OnHide and OnDetachFrom later restore, so it has to run first, while the instance sits
 * under its group's object. Showing and hiding both go through SetVisible, which acts only while
 * the logic is available.
 */
#include "framework/entity/EntityLogic.h"

#include "framework/core/Log.h"
#include "framework/entity/Entity.h"

namespace framework {

int EntityLogic::Id() const {
    framework::Entity* entity = entity_.Get();
    return entity ? entity->Id() : 0;
}

void EntityLogic::SetVisible(bool visible) {
    if (!available_) {
        Log::Warning("Entity '{0}' is not available.", Name());
        return;
    }
    // Repeated requests stop here, so InternalSetVisible runs only on a real change.
    if (visible_ == visible)
        return;
    visible_ = visible;
    InternalSetVisible(visible);
}

void EntityLogic::InternalSetVisible(bool visible) {
    gameObject().SetActive(visible);
}

void EntityLogic::OnInit(const ObjectRef& userData) {
    (void)userData;
    originalLayer_ = gameObject().layer();
    originalTransform_ = transform().parent();
}

void EntityLogic::OnShow(const ObjectRef& userData) {
    (void)userData;
    // Must come before SetVisible, which would otherwise warn and leave the instance inactive.
    available_ = true;
    SetVisible(true);
}

void EntityLogic::OnHide(bool isShutdown, const ObjectRef& userData) {
    (void)isShutdown;
    (void)userData;
    gameObject().SetLayerRecursively(originalLayer_);
    // Needs available_ still true; clearing the flag first would leave the instance active.
    SetVisible(false);
    available_ = false;
}

void EntityLogic::OnAttached(EntityLogic& childEntity, engine::Transform& parentTransform,
                             const ObjectRef& userData) {
    (void)childEntity;
    (void)parentTransform;
    (void)userData;
}

void EntityLogic::OnDetached(EntityLogic& childEntity, const ObjectRef& userData) {
    (void)childEntity;
    (void)userData;
}

void EntityLogic::OnAttachTo(EntityLogic& parentEntity, engine::Transform& parentTransform,
                             const ObjectRef& userData) {
    (void)parentEntity;
    (void)userData;
    // False keeps the local pose: a child at local (1,0,0) under an unrotated, unscaled parent at
    // (5,0,0) lands at (6,0,0).
    transform().SetParent(&parentTransform, false);
}

void EntityLogic::OnDetachFrom(EntityLogic& parentEntity, const ObjectRef& userData) {
    (void)parentEntity;
    (void)userData;
    transform().SetParent(originalTransform_.Get(), false);
}

void EntityLogic::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    (void)elapseSeconds;
    (void)realElapseSeconds;
}

}  // namespace framework
