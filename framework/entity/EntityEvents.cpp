/*
 * Fills an acquired success event with the shown entity and its load time, on top of the fields
 * both show events share, and empties it again.
 */
#include "framework/entity/EntityEvents.h"

#include "framework/entity/Entity.h"

namespace framework {

ShowEntitySuccessEventArgs* ShowEntitySuccessEventArgs::Create(
    framework::Entity& entity, int entityId, const std::type_info& logicType, std::string_view assetName,
    std::string_view groupName, float duration, ObjectRef userData, std::shared_ptr<const void> keepAlive) {
    auto* e = Make(entityId, logicType, assetName, groupName, std::move(userData), std::move(keepAlive));
    e->entity_ = engine::WeakRef<engine::Object>(&entity);
    e->duration_ = duration;
    return e;
}

framework::Entity* ShowEntitySuccessEventArgs::Entity() const {
    // The downcast holds because Create is the one place that stores a non-null target, and it
    // takes an Entity.
    return static_cast<framework::Entity*>(entity_.Get());
}

void ShowEntitySuccessEventArgs::Clear() {
    ShowEntityEventArgs::Clear();
    entity_.Reset();
    duration_ = 0;
}

}  // namespace framework
