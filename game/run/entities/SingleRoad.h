// One road segment of a level. When it shows it prepares what its object tree carries: it counts its
// pickups, hands every dispenser and gate an id (split between the left and right halves of the
// road), spawns its pickups, stands its traps up and takes the name "Road_<road id>". After that
// the dispensers, pickups and traps run on their own.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/run/entities/SingleRoadData.h"
#include "game/shell/entity/Entity.h"

namespace frimble {

class ISetRandom;

class SingleRoad final : public Entity {
public:
    // The ids each kind hands out: 1 to its count, without the excluded ones; the left half gets
    // count / 2 of them (of the count, not of what is left after the exclusions).
    static constexpr int kCandyCount = 3;
    static constexpr int kFruitCount = 4;
    static constexpr int kUpperCount = 5;
    static constexpr int kLowerCount = 8;
    // A side's next id is drawn at most this often before the one it had is kept.
    static constexpr int kMaxDraws = 10000;

    // Null before a valid show.
    SingleRoadData* Data() const { return data.Get(); }

    // Hands each of `setRandomGroup` an id from 1 to `randomCount` without `excludeId`: the ones on
    // the left (world x < 0) from a random half of them, the others from the rest, neighbours on one
    // side never alike while that side has two ids or more. Nothing at all for an empty group.
    static void InitGear(const std::vector<ISetRandom*>& setRandomGroup, int randomCount,
                         const std::vector<int>& excludeId);
    // A uniform draw from `group` other than `oldId` (a group of one gives its id, an empty one 0).
    static int GetRandomId(const std::vector<int>& group, int oldId);

protected:
    void OnShow(const framework::ObjectRef& userData) override;

private:
    void InitData(const framework::ObjectRef& userData);
    void InitDataNode();
    void InitCream();
    void InitCandy();
    void InitFruit();
    void InitUpgradeUpper();
    void InitUpgradeLower();
    void GeneratorFrimble();
    void InitTrap();
    void InitName();
    template <class TGear>
    void InitKind(int randomCount, const std::vector<int>& excludeId);

    engine::WeakRef<SingleRoadData> data;
};

}  // namespace frimble
