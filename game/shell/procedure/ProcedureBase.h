// Base of the game's procedures. A procedure says whether a dialog request made while it runs
// confirms itself at once (the start-up procedures, which have no screen to show it on) or is
// ignored (the level loop).
#pragma once

#include "framework/procedure/ProcedureBase.h"

namespace frimble {

class ProcedureBase : public framework::ProcedureBase {
public:
    virtual bool UseNativeDialog() const = 0;
};

}  // namespace frimble
