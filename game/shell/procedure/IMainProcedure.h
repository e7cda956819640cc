// What the screens of a run may ask of the main procedure without knowing it: the return to the
// menu scene or the change to the end scene (each under the scene-change cover, 0.2 s later). The
// main procedure is found among the procedure manager's registered procedures.
#pragma once

namespace frimble {

class IMainProcedure {
public:
    virtual ~IMainProcedure() = default;
    virtual void GotoMenu() = 0;
    virtual void GotoEnd() = 0;
};

}  // namespace frimble
