// The road builder of a run: lays out the level's road segments and the finish road. Until the
// level's roads come from the level table, a run's roads are placed by whoever loads the level.
#pragma once

namespace frimble {

class LevelControl {
public:
    void Awake() {}
    void CreateLevel() {}
};

}  // namespace frimble
