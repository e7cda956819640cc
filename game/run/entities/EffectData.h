// What an effect is shown with: its type, where it stands and how long it stays (seconds; -1 for
// an effect that never hides by itself).
#pragma once

#include <cmath>

#include "game/shell/entity/EntityData.h"

namespace frimble {

class EffectData : public EntityData {
public:
    EffectData(int entityId, int typeId, float keepTime = -1.0f)
        : EntityData(entityId, typeId), m_KeepTime(keepTime) {}

    float KeepTime() const { return m_KeepTime; }
    // -1 within a small tolerance, so that a keep time read from text still counts.
    bool IsEternalLife() const { return std::fabs(m_KeepTime + 1.0f) < 0.01f; }

private:
    float m_KeepTime;
};

}  // namespace frimble
