/*
 * Ties a bar to its pool entry: Create wraps it as the target, and Release destroys its game
 * object unless the bar is gone or already going.
 */
#include "game/run/combat/HPBarItemObject.h"

#include "engine/loop/World.h"
#include "engine/scene/GameObject.h"
#include "framework/core/ReferencePool.h"
#include "game/run/combat/HPBarItem.h"

namespace frimble {

HPBarItemObject* HPBarItemObject::Create(HPBarItem& target) {
    auto* object = framework::ReferencePool::Acquire<HPBarItemObject>();
    object->Initialize(framework::ObjectRef(&target));
    return object;
}

void HPBarItemObject::Release(bool isShutdown) {
    (void)isShutdown;
    auto* bar = Target().As<HPBarItem>();
    if (!bar)
        return;
    // Parents are checked too, since destroying an ancestor takes the bar with it.
    for (engine::GameObject* o = &bar->gameObject(); o; o = o->parentObject())
        if (o->IsDestroyRequested())
            return;
    bar->gameObject().world().Destroy(bar->gameObject());
}

}  // namespace frimble
