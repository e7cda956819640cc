// A timed visual effect (a broken frimble's burst, a bite at the finish): a prepared asset that
// hides itself once its keep time is over.
#pragma once

#include "engine/core/Object.h"
#include "game/run/entities/EffectData.h"
#include "game/shell/entity/Entity.h"

namespace frimble {

class Effect : public Entity {
public:
    // Seconds shown so far (game time).
    float CurSeconds() const { return curSeconds; }

protected:
    void OnShow(const framework::ObjectRef& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    engine::WeakRef<EffectData> data;
    float curSeconds = 0;
};

}  // namespace frimble
