// What the screens of the end scene may ask of the end procedure without knowing it: the return to
// the menu scene, under the scene-change cover 0.2 s later.
#pragma once

namespace frimble {

class IEndProcedure {
public:
    virtual ~IEndProcedure() = default;
    virtual void GotoMenu() = 0;
};

}  // namespace frimble
