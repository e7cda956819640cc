// Knows the marker of the level scene that is loaded; the marker's arrival builds the run's world.
#pragma once

#include "engine/core/Object.h"
#include "framework/base/FrameworkComponent.h"
#include "game/run/LevelSceneInfo.h"

namespace frimble {

class LevelSceneComponent : public framework::FrameworkComponent {
public:
    LevelSceneComponent() { SetFrameMessages(0); }

    // Keeps the marker, then has the run controller build the hand and the first frimble.
    void Init(LevelSceneInfo* tempInfo);
    // Whether the marker of a loaded level scene is alive.
    bool IsReady() const { return info.Get() != nullptr; }
    LevelSceneInfo* Info() const { return info.Get(); }

private:
    engine::WeakRef<LevelSceneInfo> info;
};

}  // namespace frimble
