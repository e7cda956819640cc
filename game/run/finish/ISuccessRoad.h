// A part of the finish road that is put back into its starting state every time the road shows.
#pragma once

namespace frimble {

class ISuccessRoad {
public:
    virtual ~ISuccessRoad() = default;
    virtual void Init() = 0;
};

}  // namespace frimble
