// The game's procedures, and how a list of them is handed to the procedure manager. The manager
// makes its procedures when it starts in the first frame, so the list is added before that:
// LoadFrameworkScene adds the game's list as soon as the framework scene's objects exist, and the
// entrance is entered at the end of the first frame.
#pragma once

#include "framework/base/FrameworkRegistry.h"
#include "framework/procedure/ProcedureComponent.h"
#include "game/procedures/ProcedureChangeScene.h"
#include "game/procedures/ProcedureEnd.h"
#include "game/procedures/ProcedureLaunch.h"
#include "game/procedures/ProcedureMain.h"
#include "game/procedures/ProcedureMenu.h"
#include "game/procedures/ProcedurePreload.h"
#include "game/procedures/ProcedureSplash.h"
#include "game/procedures/update/ProcedureCheckResources.h"
#include "game/procedures/update/ProcedureCheckVersion.h"
#include "game/procedures/update/ProcedureUpdateResources.h"
#include "game/procedures/update/ProcedureUpdateVersion.h"
#include "game/procedures/update/ProcedureVerifyResources.h"

namespace frimble {

// Procedure types in order; the first one is the entrance.
template <class... TProcedures>
struct ProcedureList {};

// Every procedure of the game. A new procedure goes here (its header included above), the entrance
// first.
using GameProcedures =
    ProcedureList<ProcedureLaunch, ProcedureSplash, ProcedureInitResources, ProcedurePreload,
                  ProcedureChangeScene, ProcedureMenu, ProcedureMain, ProcedureEnd, ProcedureCheckVersion,
                  ProcedureUpdateVersion, ProcedureCheckResources, ProcedureUpdateResources,
                  ProcedureVerifyResources>;

template <class TEntrance, class... TOthers>
void AddProcedures(framework::ProcedureComponent& procedures, ProcedureList<TEntrance, TOthers...>) {
    procedures.AddProcedure<TEntrance>();
    (procedures.AddProcedure<TOthers>(), ...);
    procedures.SetEntranceProcedure<TEntrance>();
}

inline void AddProcedures(framework::ProcedureComponent&, ProcedureList<>) {}

// Hands `list` to the framework's procedure manager, when there is one; LoadFrameworkScene passes
// GameProcedures.
template <class... TProcedures>
void AddFrameworkProcedures(ProcedureList<TProcedures...> list) {
    if (auto* procedures = framework::FrameworkRegistry::GetComponent<framework::ProcedureComponent>())
        AddProcedures(*procedures, list);
}

}  // namespace frimble
