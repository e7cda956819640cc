// Scene and template registration of the virtual-camera components: VirtualCamera and
// CameraBrain.
#pragma once

namespace engine {

class ComponentRegistry;

void RegisterCameraComponents(ComponentRegistry& registry);

}  // namespace engine
