// The player's level number, persisted as "Setting.GameLevel".
#pragma once

#include "framework/base/FrameworkComponent.h"

namespace frimble {

class LevelComponent : public framework::FrameworkComponent {
public:
    LevelComponent() { SetFrameMessages(0); }

    // 1-based, no upper bound.
    int ShowPlayerLevel() const { return showPlayerLevel; }
    // Sets the level, stores it and saves the store at once.
    void SetShowLevel(int level);

private:
    int showPlayerLevel = 1;
};

}  // namespace frimble
