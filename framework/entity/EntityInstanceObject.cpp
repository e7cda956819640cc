/*
 * Ties a pooled record to an instance root, and on release cuts the entity's link to that record
 * before destroying the instance.
 */
#include "framework/entity/EntityInstanceObject.h"

#include "engine/loop/World.h"
#include "framework/entity/Entity.h"

namespace framework {

EntityInstanceObject* EntityInstanceObject::Create(std::string assetName, engine::GameObject& instance) {
    auto* object = ReferencePool::Acquire<EntityInstanceObject>();
    object->Initialize(std::move(assetName), ObjectRef(&instance));
    return object;
}

void EntityInstanceObject::Release(bool isShutdown) {
    (void)isShutdown;
    auto* instance = Target().As<engine::GameObject>();
    if (!instance)
        return;
    // Clears the back pointer only if it still names this record; a link to another record stays.
    if (auto* entity = instance->GetComponent<Entity>(); entity && entity->instance_ == this)
        entity->instance_ = nullptr;
    // Starts at the instance itself, so one already due for destruction is not destroyed twice.
    for (engine::GameObject* o = instance; o; o = o->parentObject())
        if (o->IsDestroyRequested())
            return;
    instance->world().Destroy(*instance);
}

}  // namespace framework
