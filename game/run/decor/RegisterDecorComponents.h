// The scenery's behaviours, by the names their scenes and templates use: jam coats, mask reveals,
// the frimble conveyor, clouds, followers, roadside models turning to the road and objects that
// switch themselves off; and the sequencer receivers that scenes wire to them.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace frimble {

void RegisterDecorComponents(engine::ComponentRegistry& registry);

}  // namespace frimble
