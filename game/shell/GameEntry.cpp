#include "game/shell/GameEntry.h"

#include "framework/base/BaseComponent.h"
#include "framework/data/ConfigComponent.h"
#include "framework/data/DataNodeComponent.h"
#include "framework/data/DataTableComponent.h"
#include "framework/data/SettingComponent.h"
#include "framework/event/EventComponent.h"
#include "framework/fsm/FsmComponent.h"
#include "framework/localization/LocalizationComponent.h"
#include "framework/procedure/ProcedureComponent.h"

namespace frimble {

void GameEntry::Start() {
    InitBuiltinComponents();
    InitCustomComponents();
}

void GameEntry::InitBuiltinComponents() {
    // Lookups have no side effects, so filling the manager slots after the others changes nothing.
    Fill(Base);
    Fill(Config);
    Fill(DataNode);
    Fill(DataTable);
    Fill(Event);
    Fill(Fsm);
    Fill(Localization);
    Fill(Procedure);
    Fill(Setting);
    InitManagerComponents();
}

}  // namespace frimble
