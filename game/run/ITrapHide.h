// What the contact dispatch calls on a trap that goes away once it has broken a frimble.
#pragma once

namespace frimble {

class ITrapHide {
public:
    virtual ~ITrapHide() = default;
    virtual void Hide() = 0;
};

}  // namespace frimble
