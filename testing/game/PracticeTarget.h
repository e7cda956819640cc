// A target for the character's test scene: a targetable object with a fixed camp, hit points and
// defence that counts its deaths. The game itself has no kind of target yet.
#pragma once

#include "game/run/combat/TargetableObject.h"
#include "game/run/combat/TargetableObjectData.h"

namespace frimble::harness {

class PracticeTargetData final : public TargetableObjectData {
public:
    PracticeTargetData(int entityId, int typeId, CampType camp, int maxHp, int defense = 0)
        : TargetableObjectData(entityId, typeId, camp), maxHp_(maxHp), defense_(defense) {
        SetHP(maxHp);
    }
    int MaxHP() const override { return maxHp_; }
    int Defense() const { return defense_; }

private:
    int maxHp_;
    int defense_;
};

class PracticeTarget final : public TargetableObject {
public:
    ImpactData GetImpactData() const override {
        const auto* data = dynamic_cast<const PracticeTargetData*>(Data());
        return data ? ImpactData(data->Camp(), data->HP(), 0, data->Defense())
                    : ImpactData(CampType::Unknown, 0, 0, 0);
    }
    int deaths = 0;

protected:
    void OnDead(Entity* attacker) override {
        (void)attacker;
        ++deaths;
    }
};

}  // namespace frimble::harness
