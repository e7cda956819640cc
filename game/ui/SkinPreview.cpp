#include "game/ui/SkinPreview.h"

#include <memory>

#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/progress/entities/SkinDisplayData.h"
#include "game/run/CameraRigComponent.h"
#include "game/shell/GameEntry.h"
#include "game/shell/entity/EntityExtension.h"

namespace frimble::SkinPreview {

namespace {

// How far in front of the forms' camera the forms stand for a model shown in front of them; the
// model stands half a unit nearer still.
constexpr float kFormDistance = 2.3f;
constexpr float kInFrontOfForm = 0.5f;

// Where a model in front of the anchor stands: on the anchor's screen point, in front of the
// camera that draws the previews over the forms (the forms' canvas itself lies on the screen).
engine::Vector3 InFrontOf(const engine::Transform& point) {
    const CameraRigComponent* rig = GameEntry::CameraRig.Get();
    const engine::Camera* camera = rig ? rig->UiCamera() : nullptr;
    if (!camera)
        return point.position() + engine::Vector3{0, 0, -kInFrontOfForm};
    const engine::Vector2 screen =
        engine::RectTransformUtility::WorldToScreenPoint(nullptr, point.position());
    return camera->ScreenToWorldPoint({screen.x, screen.y, kFormDistance - kInFrontOfForm});
}

}  // namespace

int Show(engine::Transform* point, int showEntityId, float scale) {
    framework::EntityComponent* entities = GameEntry::Entity.Get();
    if (!entities || !point || showEntityId == 0)
        return 0;
    const int id = EntityExtension::GenerateSerialId(*entities);
    auto data = std::make_shared<SkinDisplayData>(id, showEntityId);
    data->SetPosition(InFrontOf(*point));
    data->SetRotation(engine::Quaternion::Euler(-10, 0, 0));
    data->SetScale({scale, scale, scale});
    EntityExtension::ShowSkinDisplay(*entities, data);
    return id;
}

}  // namespace frimble::SkinPreview
