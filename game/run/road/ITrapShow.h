// What a segment calls on each of its traps when it is shown: stand up again.
#pragma once

namespace frimble {

class ITrapShow {
public:
    virtual ~ITrapShow() = default;
    virtual void Show() = 0;
};

}  // namespace frimble
