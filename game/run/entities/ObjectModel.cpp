/*
 * Hangs a shown model under its owner in two steps. OnShow stores the data and then asks the
 * EntityComponent for the attachment, which comes back through OnAttachTo, where the pose is set.
 * SetData has to run before SetAttach, which takes the owner and the point from the stored data.
 */
#include "game/run/entities/ObjectModel.h"

#include "framework/core/Log.h"
#include "framework/entity/EntityComponent.h"
#include "game/shell/GameEntry.h"
#include "game/shell/entity/EntityExtension.h"
#include "game/shell/extensions/TransformExtension.h"

namespace frimble {

int ObjectModel::GetMark() const {
    const ObjectModelData* d = data.Get();
    return d ? d->Mark() : 0;
}

void ObjectModel::OnShow(const framework::ObjectRef& userData) {
    Entity::OnShow(userData);
    SetData(userData);
    SetAttach();
}

void ObjectModel::SetData(const framework::ObjectRef& userData) {
    data = userData.As<ObjectModelData>();
    if (!data)
        framework::Log::Error("Object model data is invalid.");
}

void ObjectModel::SetAttach() {
    const ObjectModelData* d = data.Get();
    framework::EntityComponent* entities = GameEntry::Entity.Get();
    // Without valid data there is no owner to hang under.
    if (!d || !entities)
        return;
    entities->AttachEntity(Id(), d->OwnerId(), d->AttachPoint());
}

void ObjectModel::OnAttachTo(framework::EntityLogic& parentEntity, engine::Transform& parentTransform,
                             const framework::ObjectRef& userData) {
    Entity::OnAttachTo(parentEntity, parentTransform, userData);
    // Clears whatever local pose the model had, so that the attach point alone decides where it
    // stands.
    TransformExtension::ResetToLocal(CachedTransform());
}

}  // namespace frimble
