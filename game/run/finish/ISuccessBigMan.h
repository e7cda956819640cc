// A variant of the finish eater: where its mouth is, what it does with a frimble that flies in and
// how it rates the run at the end.
#pragma once

#include "engine/async/Task.h"

namespace engine {
class Transform;
}

namespace frimble {

class Frimble;

class ISuccessBigMan {
public:
    virtual ~ISuccessBigMan() = default;
    // The last flight target.
    virtual engine::Transform* MouthPoint() = 0;
    virtual engine::Task<void> Eat(Frimble* frimble) = 0;
    virtual engine::Task<void> End() = 0;
};

}  // namespace frimble
