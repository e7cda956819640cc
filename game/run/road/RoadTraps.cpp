/*
 * Walks the transform tree depth first, each object before its children, and calls Show on the
 * components that are traps.
 */
#include "game/run/road/RoadTraps.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/run/road/ITrapShow.h"

namespace frimble {

int ShowAllTraps(engine::Transform& root) {
    int count = 0;
    // Counted by component, so an object with two traps adds 2.
    for (const auto& component : root.gameObject().components())
        if (auto* trap = dynamic_cast<ITrapShow*>(component.get())) {
            trap->Show();
            ++count;
        }
    for (int i = 0; i < root.childCount(); ++i)
        if (engine::Transform* child = root.GetChild(i))
            count += ShowAllTraps(*child);
    return count;
}

}  // namespace frimble
