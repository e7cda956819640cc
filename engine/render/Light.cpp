/*
 * Adds the light to its world's render service on enable and removes it on disable if the service
 * exists.
 */
#include "engine/render/Light.h"

#include "engine/loop/World.h"
#include "engine/render/RenderService.h"

namespace engine {

void Light::OnEnable() {
    world().Service<RenderService>().Add(*this);
}

void Light::OnDisable() {
    if (RenderService* service = world().FindService<RenderService>())
        service->Remove(*this);
}

}  // namespace engine
