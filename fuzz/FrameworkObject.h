// A world with the framework object of a game on it (the base component, which drives the
// framework's update, and the event hub), for the targets of readers that are components. Made
// once per process: a target adds its components to `root`, and each input leaves them as it found
// them.
#pragma once

#include "engine/loop/World.h"
#include "engine/scene/GameObject.h"

namespace fuzz {

struct FrameworkObject {
    FrameworkObject();
    engine::World world;
    engine::GameObject& root;
    void Step(int frames = 1);
};

}  // namespace fuzz
