// Base of the game's procedures: the states of the procedure machine, whose owner is the procedure
// manager. The machine (ProcedureOwner) changes procedure and carries the procedure data.
#pragma once

#include "framework/fsm/Fsm.h"

namespace framework {

class ProcedureComponent;
using ProcedureOwner = Fsm<ProcedureComponent>;

class ProcedureBase : public FsmState<ProcedureComponent> {};

}  // namespace framework
