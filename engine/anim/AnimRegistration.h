// Scene and template registration of the animation components: ClipPlayer. A player carries no
// authored fields; the clips it plays are handed to it by code.
#pragma once

namespace engine {

class ComponentRegistry;

void RegisterAnimComponents(ComponentRegistry& registry);

}  // namespace engine
