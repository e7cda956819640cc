#include "game/run/LevelComponent.h"

#include "game/progress/ProgressStore.h"
#include "game/shell/Constant.h"

namespace frimble {

void LevelComponent::SetShowLevel(int level) {
    showPlayerLevel = level;
    ProgressStore::SaveInt(Constant::Setting::GameLevel, level);
}

}  // namespace frimble
