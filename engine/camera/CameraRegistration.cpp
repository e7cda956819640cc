/*
 * Describes the two camera components to the component registry, giving each registered member a
 * text name and saying whether it is a reference, a field, a property or an enum.
 */
#include "engine/camera/CameraRegistration.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"

namespace engine {

void RegisterCameraComponents(ComponentRegistry& registry) {
    registry.Register<VirtualCamera>("VirtualCamera")
        .Ref("follow", &VirtualCamera::follow)
        .Ref("lookAt", &VirtualCamera::lookAt)
        .Field("followOffset", &VirtualCamera::followOffset)
        .Field("lookAtOffset", &VirtualCamera::lookAtOffset)
        .Field("fieldOfView", &VirtualCamera::fieldOfView)
        .Field("priority", &VirtualCamera::priority);

    // The blend time is a property, not a plain field, so that writes go through
    // set_defaultBlendTime, which turns a negative value such as -1 into 0.
    registry.Register<CameraBrain>("CameraBrain")
        .Property<float>(
            "defaultBlendTime", [](const CameraBrain& b) { return b.defaultBlendTime; },
            [](CameraBrain& b, const float& seconds) { b.set_defaultBlendTime(seconds); })
        .Enum("blendStyle", &CameraBrain::blendStyle,
              {{"Cut", CameraBlendStyle::Cut},
               {"Linear", CameraBlendStyle::Linear},
               {"EaseInOut", CameraBlendStyle::EaseInOut}});
}

}  // namespace engine
