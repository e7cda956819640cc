/*
 * Registers the camera with a registry, tying JSON keys to the Camera members of the same names.
 */
#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Camera.h"

namespace engine {

void RegisterCoreComponents(ComponentRegistry& registry) {
    // clearFlags accepts a listed name or a number and is written back as the name when it has
    // one. cullingMask accepts layer names too, but is written back as a number.
    registry.Register<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Enum("clearFlags", &Camera::clearFlags,
              {{"SolidColor", CameraClear::SolidColor},
               {"Sky", CameraClear::Sky},
               {"DepthOnly", CameraClear::DepthOnly},
               {"Nothing", CameraClear::Nothing}})
        .Field("backgroundColor", &Camera::backgroundColor)
        .FieldWith("cullingMask", &Camera::cullingMask, LayerMaskCodec{})
        .Field("depth", &Camera::depth)
        .Field("rect", &Camera::rect);
}

}  // namespace engine
