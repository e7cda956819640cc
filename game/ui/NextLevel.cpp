/*
 * Carries out the steps that leave a result screen, skipping those whose component is missing.
 */
#include "game/ui/NextLevel.h"

#include "framework/core/Variable.h"
#include "framework/data/DataNodeComponent.h"
#include "game/run/LevelComponent.h"
#include "game/run/SettleComponent.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"

namespace frimble::NextLevel {

void GoToNextLevel() {
    // Written before the change to the menu is requested, so the flag is already there when the
    // menu reads it.
    if (framework::DataNodeComponent* nodes = GameEntry::DataNode.Get())
        nodes->SetData<framework::VarBoolean>(Constant::DataNode::SkipMenuScene, true);
    SettleComponent::ChangeGameToMenuFromMain();
    if (LevelComponent* levels = GameEntry::Level.Get())
        levels->AddLevel();
}

}  // namespace frimble::NextLevel
