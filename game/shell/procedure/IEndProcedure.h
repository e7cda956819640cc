// What the star settle form asks of the end procedure without knowing it: the return to the menu
// scene. The game has no end procedure, so no procedure answers to this and the settle form's
// buttons report that the end procedure is not current.
#pragma once

namespace frimble {

class IEndProcedure {
public:
    virtual ~IEndProcedure() = default;
    virtual void GotoMenu() = 0;
};

}  // namespace frimble
