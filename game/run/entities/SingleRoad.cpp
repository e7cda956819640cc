/*
 * Sets up a road segment in one pass when it shows. The five kinds of gear share one path:
 * InitKind collects a kind from the object tree, InitGear splits its ids into a left and a right
 * group, and GetRandomId picks from the group of the side a gear stands on. The pickup count goes
 * to a shared data node, on top of what is already there.
 */
#include "game/run/entities/SingleRoad.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/util/Random.h"
#include "framework/core/Log.h"
#include "framework/core/Variable.h"
#include "framework/data/DataNodeComponent.h"
#include "game/run/FrimbleComponent.h"
#include "game/run/gears/GearCandy.h"
#include "game/run/gears/GearCream.h"
#include "game/run/gears/GearUpgradeLower.h"
#include "game/run/gears/GearUpgradeUpper.h"
#include "game/run/gears/GroupSplit.h"
#include "game/run/road/PropFrimbleGenerator.h"
#include "game/run/road/RoadTraps.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"
#include "game/shell/entity/EntityOutput.h"

namespace frimble {

void SingleRoad::OnShow(const framework::ObjectRef& userData) {
    Entity::OnShow(userData);
    InitData(userData);
    InitDataNode();
    InitCream();
    InitCandy();
    InitFruit();
    InitUpgradeUpper();
    InitUpgradeLower();
    GeneratorFrimble();
    InitTrap();
    InitName();
}

void SingleRoad::InitData(const framework::ObjectRef& userData) {
    data = userData.As<SingleRoadData>();
}

void SingleRoad::InitDataNode() {
    framework::DataNodeComponent* nodes = GameEntry::DataNode.Get();
    if (!nodes)
        return;
    // Starts from the stored total, so this road's pickups are added to it instead of replacing
    // it.
    int count = nodes->GetDataValue<framework::VarInt32>(Constant::DataNode::FrimblePartCount, 0);
    for (const EntityOutput* output : gameObject().GetComponentsInChildren<EntityOutput>())
        if (output->OutputType() == EntityOutputType::Prop && output->Id() == 1)
            ++count;
    nodes->SetData<framework::VarInt32>(Constant::DataNode::FrimblePartCount, count);
}

template <class TGear>
void SingleRoad::InitKind(int randomCount, const std::vector<int>& excludeId) {
    const std::vector<TGear*> gears = gameObject().GetComponentsInChildren<TGear>(true);
    // A vector of TGear pointers doesn't convert to a vector of ISetRandom pointers, so the range
    // constructor converts them one by one.
    std::vector<ISetRandom*> group(gears.begin(), gears.end());
    InitGear(group, randomCount, excludeId);
}

void SingleRoad::InitCream() {
    const FrimbleComponent* frimbles = GameEntry::Frimble.Get();
    // Without the component the count is 0, both groups stay empty and the cream gears keep their
    // ids.
    InitKind<GearCream>(frimbles ? frimbles->GetAllCreamCount() : 0, {});
}

void SingleRoad::InitCandy() {
    InitKind<GearCandy>(kCandyCount, {});
}

void SingleRoad::InitFruit() {
    InitKind<GearFruit>(kFruitCount, {});
}

void SingleRoad::InitUpgradeUpper() {
    // Hands out 2 to 5: two ids for the left (5 / 2) and the other two for the right.
    InitKind<GearUpgradeUpper>(kUpperCount, {1});
}

void SingleRoad::InitUpgradeLower() {
    // Hands out 3 to 8: the left takes four (8 / 2), which leaves two for the right.
    InitKind<GearUpgradeLower>(kLowerCount, {1, 2});
}

void SingleRoad::InitGear(const std::vector<ISetRandom*>& setRandomGroup, int randomCount,
                          const std::vector<int>& excludeId) {
    if (setRandomGroup.empty())
        return;
    GroupSplit* split = GroupSplit::Create();
    for (int id = 1; id <= randomCount; ++id)
        if (std::find(excludeId.begin(), excludeId.end(), id) == excludeId.end())
            split->baseGroup.push_back(id);
    const std::vector<int>& left = split->GetLeftGroup(randomCount / 2);
    const std::vector<int>& right = split->GetRightGroup();
    // Ids start at 1, so 0 matches none of them and a side's first draw is never refused.
    int leftOldId = 0;
    int rightOldId = 0;
    for (ISetRandom* gear : setRandomGroup) {
        const bool isLeft = gear->GetPosition().x < 0;
        const std::vector<int>& group = isLeft ? left : right;
        // A reference, so the id drawn below is remembered for the next gear on the same side.
        int& oldId = isLeft ? leftOldId : rightOldId;
        if (group.empty()) {
            // One cream colour leaves the left half nothing to hand out: that dispenser keeps its id.
            framework::Log::Warning(
                "The {0} half of the road has no id to hand out; the dispenser keeps its own.",
                isLeft ? "left" : "right");
            continue;
        }
        oldId = GetRandomId(group, oldId);
        gear->SetRandom(oldId);
    }
    // left and right can refer to lists inside the split, so it goes back to the pool only after
    // the loop.
    framework::ReferencePool::Release(split);
}

int SingleRoad::GetRandomId(const std::vector<int>& group, int oldId) {
    if (group.empty())
        return 0;
    // Caught before the loop, where a single id equal to oldId would be drawn in vain up to the
    // limit.
    if (group.size() == 1)
        return group.front();
    for (int i = 0; i < kMaxDraws; ++i) {
        const int id = group[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(group.size())))];
        if (id != oldId)
            return id;
    }
    return oldId;
}

void SingleRoad::GeneratorFrimble() {
    for (PropFrimbleGenerator* generator : gameObject().GetComponentsInChildren<PropFrimbleGenerator>(true))
        generator->Generator();
}

void SingleRoad::InitTrap() {
    ShowAllTraps(CachedTransform());
}

void SingleRoad::InitName() {
    SetName(framework::Log::Format("Road_{0}", TypeId()));
}

}  // namespace frimble
