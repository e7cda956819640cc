// What the hand is shown with, and the state of its run: speeds, the running and steering factors,
// and the pieces found on its model when it shows.
#pragma once

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/WorldText.h"
#include "game/run/reward/GetRewardCoinTrigger.h"
#include "game/shell/collections/ClipCollection.h"
#include "game/shell/collections/StringCollection.h"
#include "game/shell/entity/EntityData.h"

namespace frimble {

class HandData : public EntityData {
public:
    HandData(int entityId, int typeId, int modelId) : EntityData(entityId, typeId), modelId_(modelId) {}

    int ModelId() const { return modelId_; }

    // Units per second.
    float forwardSpeed = 0;
    float upSpeed = 0;
    // Factor on both speeds: 0 waiting, 1 running, -1 rising back to 1 in a recoil.
    float moveParam = 0;
    // Factor on the touch movement: 0.7 while steering, 0 otherwise.
    float controlParam = 0;
    engine::WeakRef<engine::Transform> coinTag;
    engine::WeakRef<engine::WorldText> coinTagText;
    engine::WeakRef<engine::ClipPlayer> clipPlayer;
    engine::WeakRef<StringCollection> stringCollection;
    engine::WeakRef<ClipCollection> clipTransitionCollection;
    engine::WeakRef<GetRewardCoinTriggerAutoClear> getRewardCoinTriggerAutoClear;

private:
    int modelId_ = 0;
};

}  // namespace frimble
