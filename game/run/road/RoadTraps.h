// What a segment does to its traps each time it is shown.
#pragma once

namespace engine {
class Transform;
}

namespace frimble {

// Stands every trap under `root` (root included) up again, inactive ones too; how many there were.
int ShowAllTraps(engine::Transform& root);

}  // namespace frimble
