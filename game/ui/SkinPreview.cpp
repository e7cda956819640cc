#include "game/ui/SkinPreview.h"

#include <memory>

#include "engine/scene/Transform.h"
#include "game/progress/entities/SkinDisplayData.h"
#include "game/shell/GameEntry.h"
#include "game/shell/entity/EntityExtension.h"

namespace frimble::SkinPreview {

int Show(engine::Transform* point, int showEntityId, float scale) {
    framework::EntityComponent* entities = GameEntry::Entity.Get();
    if (!entities || !point || showEntityId == 0)
        return 0;
    const int id = EntityExtension::GenerateSerialId(*entities);
    auto data = std::make_shared<SkinDisplayData>(id, showEntityId);
    data->SetPosition(point->position() + engine::Vector3{0, 0, -0.5f});
    data->SetRotation(engine::Quaternion::Euler(-10, 0, 0));
    data->SetScale({scale, scale, scale});
    EntityExtension::ShowSkinDisplay(*entities, data);
    return id;
}

}  // namespace frimble::SkinPreview
