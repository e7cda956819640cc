// What a trigger collider stands for, as its EntityOutput tells whoever touches it. One byte, so
// that the values are the ones content files write.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace frimble {

enum class EntityOutputType : uint8_t {
    Null = 0,
    Character = 10,
    Bone = 11,
    Prop = 20,  // a road pickup
    Collection = 21,
    Damage = 30,  // a trap or damage area
    Plane = 40,
    Wall = 41,
    SuccessTrigger = 42,
    EndTrigger = 43,
    Enemy = 50,
    Frimble = 51,      // a frimble of the chain
    FreeFrimble = 52,  // a frimble lying loose on the road
    Hand = 53,
    Cream = 60,  // the dispensers and gates, 60..70
    Jam = 61,
    Candy = 62,
    Fruit = 63,
    UpgradeUpper = 64,
    Sell = 65,
    UpgradeLower = 66,
    Hole = 70,
};

// Every value with its name, for content files that write the name.
const std::vector<std::pair<std::string, EntityOutputType>>& EntityOutputTypeNames();

}  // namespace frimble
