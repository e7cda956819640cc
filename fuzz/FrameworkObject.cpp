/*
 * Builds the world with its framework object and advances it in fixed steps of 1/60 second,
 * however long an input really takes.
 */
#include "fuzz/FrameworkObject.h"

#include "framework/base/BaseComponent.h"
#include "framework/event/EventComponent.h"

namespace fuzz {

// `world` is declared before `root`, so it is already constructed when the object is created in
// it.
FrameworkObject::FrameworkObject() : root(world.CreateGameObject("Framework")) {
    root.AddComponent<framework::BaseComponent>();
    root.AddComponent<framework::EventComponent>();
}

void FrameworkObject::Step(int frames) {
    for (int i = 0; i < frames; ++i)
        world.Step(1.0f / 60.0f);
}

}  // namespace fuzz
