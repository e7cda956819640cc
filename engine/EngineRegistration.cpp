/*
 * Hands one registry to eight modules in turn, each of which enters its own components, so a new
 * component belongs in its module's function and only a new module needs another call here,
 * without which its components stay unregistered.
 */
#include "engine/EngineRegistration.h"

#include "engine/anim/AnimRegistration.h"
#include "engine/camera/CameraRegistration.h"
#include "engine/feedback/FeedbackRegistration.h"
#include "engine/gesture/GestureRegistration.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/render/RenderRegistration.h"
#include "engine/sequencer/SequencerRegistration.h"
#include "engine/ui/UiRegistration.h"

namespace engine {

void RegisterEngineComponents(ComponentRegistry& registry) {
    RegisterRenderComponents(registry);
    RegisterUiComponents(registry);
    RegisterPhysicsComponents(registry);
    RegisterAnimComponents(registry);
    RegisterCameraComponents(registry);
    RegisterSequencerComponents(registry);
    RegisterFeedbackComponents(registry);
    RegisterGestureComponents(registry);
}

}  // namespace engine
