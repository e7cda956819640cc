/*
 * Keeps the star list in step with play and with the Level table. Start listens for table loads; a
 * match stops the listening and starts a delayed fill that pads the list with locked entries.
 * Recording a result takes the stars from a data node and the row from the level source, so both
 * must be current before the call. The fill has to come first for new levels, because a row beyond
 * the end of the list is refused.
 */
#include "game/progress/StarComponent.h"

#include <cstddef>
#include <numeric>

#include "engine/async/Async.h"
#include "framework/core/Log.h"
#include "framework/core/Variable.h"
#include "framework/data/DataNodeComponent.h"
#include "game/progress/Counter.h"
#include "game/progress/ProgressStore.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"

namespace frimble {

void StarComponent::Start() {
    levelTable_.Listen([this](const framework::ObjectRef& sender, const framework::EventArgs& e) {
        OnLoadDataTableSuccess(sender, e);
    });
}

int StarComponent::GetAllStarCount() const {
    return Counter::Mul(static_cast<int>(starGroup.size()), 3);
}

int StarComponent::GetCurrentHaveAllStarCount() const {
    // Summed in 64 bits and brought back to int only at the end; locked entries are skipped so
    // that their -1 does not lower the total: {3, 2, -1} gives 5.
    int64_t sum = 0;
    for (int entry : starGroup)
        if (entry >= 0)
            sum += entry;
    return Counter::Clamp(sum);
}

int StarComponent::GetCurrentLevelStar() const {
    const int realResDataLevel = RealResDataLevel();
    if (realResDataLevel < 1 || static_cast<size_t>(realResDataLevel) > starGroup.size()) {
        framework::Log::Warning("Level {0} has no star entry; it counts as locked.", realResDataLevel);
        return -1;
    }
    return starGroup[static_cast<size_t>(realResDataLevel - 1)];
}

int StarComponent::GetShouldAddStarCount() {
    framework::DataNodeComponent* nodes = GameEntry::DataNode.Get();
    if (!nodes)
        return 0;
    return nodes->GetDataValue<framework::VarInt32>(Constant::DataNode::CurrentLevelStarCount, 0);
}

void StarComponent::SetCurrentLevelStarAndUpdateAllGroup() {
    const int realResDataLevel = RealResDataLevel();
    if (realResDataLevel < 1 || static_cast<size_t>(realResDataLevel) > starGroup.size()) {
        framework::Log::Warning("Level {0} has no star entry; its stars are not recorded.", realResDataLevel);
        return;
    }
    const size_t level = static_cast<size_t>(realResDataLevel);
    const int stars = GetShouldAddStarCount();
    // A result that is no better ends here, without unlocking or saving. A locked entry holds -1,
    // so even 0 stars beats it and opens the next level.
    if (starGroup[level - 1] >= stars)
        return;
    starGroup[level - 1] = stars;
    // Rows count from 1 and entries from 0, so starGroup[level] is already the next level's entry;
    // the last level has none.
    if (level < starGroup.size()) {
        if (starGroup[level] < 0)
            starGroup[level] = 0;
        // The block of the level after this one; the last threshold is the last block a total opens.
        const size_t block = level / 10;
        // After level 5 the block is 0, so a total of 10 opens entry 10, which is level 11. After
        // level 10 the block is 1, and 20 stars open level 21.
        if (block + 1 < starUnlockCountGroup.size() &&
            GetCurrentHaveAllStarCount() >= starUnlockCountGroup[block + 1]) {
            const size_t firstOfNextBlock = (block + 1) * 10;
            if (firstOfNextBlock < starGroup.size() && starGroup[firstOfNextBlock] < 0)
                starGroup[firstOfNextBlock] = 0;
        }
    }
    SaveStar();
}

void StarComponent::SaveStar() {
    ProgressStore::SaveList(Constant::Setting::StarGroup, starGroup);
}

void StarComponent::InitStarGroup(std::vector<int> tempStarGroup) {
    starGroup = std::move(tempStarGroup);
    SaveStar();
}

engine::Task<void> StarComponent::FixStarGroup() {
    return FixStarGroupAfterDelay(engine::WeakRef<StarComponent>(this));
}

// Static and given a weak reference, so the component may be destroyed during the delay; the fill
// is then skipped.
engine::Task<void> StarComponent::FixStarGroupAfterDelay(engine::WeakRef<StarComponent> self) {
    // The level component takes its level count from the same table load; let it go first.
    co_await engine::Delay(10);
    if (StarComponent* star = self.Get())
        star->FillUpToLevelCount();
}

void StarComponent::FillUpToLevelCount() {
    const int levelCount = WholeResLevel();
    // The test for a positive count must stay: a negative one cast to size_t would be huge and
    // reach resize.
    if (levelCount > 0 && static_cast<size_t>(levelCount) > starGroup.size())
        starGroup.resize(static_cast<size_t>(levelCount), -1);
    SaveStar();
}

void StarComponent::OnLoadDataTableSuccess(const framework::ObjectRef&, const framework::EventArgs& e) {
    if (!TableCapture::Matches(e, kLevelTableFilter))
        return;
    levelTable_.Stop();
    FixStarGroup().Forget();
}

}  // namespace frimble
