// Base of the data of anything that can be hit: its camp and hit points (0 until set). Each kind
// says how many hit points it has at most.
#pragma once

#include "game/run/combat/CampType.h"
#include "game/shell/entity/EntityData.h"

namespace frimble {

class TargetableObjectData : public EntityData {
public:
    CampType Camp() const { return m_Camp; }
    int HP() const { return m_HP; }
    void SetHP(int value) { m_HP = value; }
    virtual int MaxHP() const = 0;
    // HP / MaxHP; 0 when MaxHP is not positive.
    float HPRatio() const {
        const int max = MaxHP();
        return max > 0 ? static_cast<float>(m_HP) / static_cast<float>(max) : 0.0f;
    }

protected:
    TargetableObjectData(int entityId, int typeId, CampType camp)
        : EntityData(entityId, typeId), m_Camp(camp) {}

private:
    CampType m_Camp;
    int m_HP = 0;
};

}  // namespace frimble
