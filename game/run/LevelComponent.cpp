/*
 * Decides which roads the current level is built from and keeps the level number that decides it.
 * Table Level is bound when its load is announced, which sets the number of designed levels; table
 * Road is counted per road type by a task that waits for it. GetLevelEntityId then either reads a
 * designed row or generates a sequence, and generating needs those counts first. Changes to the
 * level number go to the progress store at once.
 */
#include "game/run/LevelComponent.h"

#include <optional>

#include "engine/async/Async.h"
#include "engine/loop/World.h"
#include "engine/util/Random.h"
#include "framework/core/Log.h"
#include "framework/data/DataTableComponent.h"
#include "game/progress/Counter.h"
#include "game/progress/ProgressStore.h"
#include "game/run/level/LevelEntityIdText.h"
#include "game/run/level/RoadId.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"
#include "game/shell/datatable/DRRoad.h"

namespace frimble {

namespace {

framework::DataTable<DRRoad>* RoadTable() {
    framework::DataTableComponent* tables = GameEntry::DataTable.Get();
    return tables ? tables->GetDataTable<DRRoad>() : nullptr;
}

// A task with nothing to wait for, so that a refused InitRoadCountDic still returns something its
// caller can await.
engine::Task<void> Finished() {
    co_return;
}

}  // namespace

// GetCustomSeed takes each road's parity from its position here, so inserting or removing an entry
// flips the parity asked of all entries behind it. Type 2 opens every sequence at position 0 and
// is therefore always asked for an even variant.
const std::array<std::vector<int>, 4>& LevelComponent::RoadGroup() {
    static const std::array<std::vector<int>, 4> kRoadGroup{{
        {2, 3, 4, 7, 3, 8, 4, 5},
        {2, 6, 7, 3, 4, 8, 3, 8, 4, 5},
        {2, 3, 6, 7, 3, 8, 4, 5},
        {2, 3, 5, 4, 7, 3, 8, 4, 5},
    }};
    return kRoadGroup;
}

LevelComponent::LevelComponent()
    : levelStartCountGroup(Constant::Setting::LevelStartCountDic),
      levelFailedCountGroup(Constant::Setting::LevelFailedCountDic) {
    SetFrameMessages(0);
}

int LevelComponent::ShownLevel() {
    const LevelComponent* level = GameEntry::Level.Get();
    return level ? level->ShowPlayerLevel() : 1;
}

int LevelComponent::CurrentRealResDataLevel() {
    const LevelComponent* level = GameEntry::Level.Get();
    return level ? level->GetRealResDataLevel() : 1;
}

int LevelComponent::CurrentWholeResLevel() {
    const LevelComponent* level = GameEntry::Level.Get();
    return level ? level->WholeResLevel() : 1;
}

void LevelComponent::Start() {
    levelCapture_.Listen([this](const framework::ObjectRef& sender, const framework::EventArgs& e) {
        OnLoadDataTableSuccess(sender, e);
    });
}

void LevelComponent::OnLoadDataTableSuccess(const framework::ObjectRef& sender,
                                            const framework::EventArgs& e) {
    // Loads of other tables are announced here too and must not touch the level count.
    if (!TableCapture::Matches(e, kLevelTableFilter))
        return;
    dtLevels.OnLoadDataTableSuccess(sender, e);
    // Returning before Stop keeps the listener on, so a later announcement can still bind the
    // table.
    if (!dtLevels.Table())
        return;
    wholeResLevel = static_cast<int>(dtLevels.Rows().size());
    levelCapture_.Stop();
}

void LevelComponent::SetShowLevel(int level) {
    showPlayerLevel = level;
    ProgressStore::SaveInt(Constant::Setting::GameLevel, level);
}

void LevelComponent::AddLevel() {
    SetShowLevel(Counter::Add(showPlayerLevel, 1));
}

// At level 7 this stores 8 while the running level stays 7, so calling it again stores 8 again;
// AddLevel would move on to 9 the second time.
void LevelComponent::SaveNextLevel() {
    ProgressStore::SaveInt(Constant::Setting::GameLevel, Counter::Add(showPlayerLevel, 1));
}

// With 10 rows, level 10 gives remainder 0 and plays row 10, level 11 plays row 1 and level -1
// plays row 9. Zero is mapped to the last row because rows count from 1.
int LevelComponent::GetRealResDataLevel() const {
    if (wholeResLevel <= 0)
        return showPlayerLevel;
    // Kept positive so that a level below 1 (a debug setting) still lands on a row.
    const int r = (showPlayerLevel % wholeResLevel + wholeResLevel) % wholeResLevel;
    return r == 0 ? wholeResLevel : r;
}

int LevelComponent::GetRealResDataLevelTypeId() const {
    return RoadId::kBase + GetRealResDataLevel();
}

// The row number is wrapped by the row count, so the rows have to be numbered 1 to that count; a
// gap gives null, which callers must handle.
const DRLevel* LevelComponent::CurrentRow() const {
    if (!dtLevels.Table()) {
        framework::Log::Error("Level {0} has no row: table Level is not loaded.", showPlayerLevel);
        return nullptr;
    }
    const DRLevel* row = dtLevels.Row(GetRealResDataLevel());
    if (!row)
        framework::Log::Error("Level {0}: table Level has no row {1}.", showPlayerLevel,
                              GetRealResDataLevel());
    return row;
}

std::string LevelComponent::GetCurrentLevelSceneName() const {
    const DRLevel* row = CurrentRow();
    return row ? row->LevelSceneName() : std::string();
}

// With 10 designed levels, level 10 is still designed and level 11 is the first generated one.
// Until table Level is bound the count is 1, so level 2 already takes the generated branch.
std::vector<int> LevelComponent::GetLevelEntityId() {
    return wholeResLevel < showPlayerLevel ? GetCustomSeed() : GetDesignedSeed();
}

std::vector<int> LevelComponent::GetDesignedSeed() const {
    const DRLevel* row = CurrentRow();
    if (!row)
        return {};
    std::optional<std::vector<int>> ids = LevelEntityIdText::Parse(row->LevelEntityId());
    if (!ids)
        return {};
    const framework::DataTable<DRRoad>* roads = RoadTable();
    // Without table Road there is nothing to check against, so the parsed ids go out unfiltered.
    if (!roads)
        return *ids;
    std::vector<int> known;
    known.reserve(ids->size());
    for (int id : *ids) {
        if (roads->GetDataRow(id))
            known.push_back(id);
        else
            framework::Log::Error(
                "Level row {0} names road {1}, which table Road does not have; it is left out.",
                GetRealResDataLevel(), id);
    }
    return known;
}

// Each call moves on to the next sequence, 0, 1, 2, 3 and back to 0, so asking twice for one level
// gives two different roads. Keep the first result if it is needed again.
std::vector<int> LevelComponent::GetCustomSeed() {
    const std::vector<int>& types = RoadGroup()[static_cast<size_t>(roadGroupId)];
    oldSeedGroup.clear();
    // Parity follows the position in the type list and not in the result, so a type that is left
    // out does not shift the roads after it.
    for (size_t i = 0; i < types.size(); ++i)
        if (const int id = GetSeedEntityId(types[i], i % 2 == 0); id != 0)
            oldSeedGroup.push_back(id);
    roadGroupId = (roadGroupId + 1) % static_cast<int>(RoadGroup().size());
    return oldSeedGroup;
}

int LevelComponent::GetSeedEntityId(int typeId, bool isEven) const {
    const auto found = roadCountDic.find(typeId);
    const int count = found == roadCountDic.end() ? 0 : found->second;
    if (count <= 0) {
        framework::Log::Error("Road type {0} has no rows in table Road; the generated level goes without it.",
                              typeId);
        return 0;
    }
    const int wanted = isEven ? 0 : 1;
    int variant = engine::Random::Range(1, count + 1);
    // Variants run from 1, so a type with one variant has no even one.
    if (isEven && count < 2) {
        framework::Log::Warning("Road type {0} has no even variant; variant {1} is used.", typeId, variant);
        return RoadId::Make(typeId, variant);
    }
    // The first draw counts as one, so there are at most kMaxVariantDraws in all. With two
    // variants and an even one wanted, it draws until 2 comes up; an odd request can always be
    // met, since variant 1 exists.
    for (int draws = 1; variant % 2 != wanted && draws < kMaxVariantDraws; ++draws)
        variant = engine::Random::Range(1, count + 1);
    return RoadId::Make(typeId, variant);
}

engine::Task<void> LevelComponent::InitRoadCountDic() {
    if (roadCountStarted_) {
        framework::Log::Warning("The road variants are counted already; they are not counted again.");
        return Finished();
    }
    // Set before the wait begins, so a second call made while table Road is still loading is
    // refused as well.
    roadCountStarted_ = true;
    return CountRoadsWhenLoaded(engine::WeakRef<LevelComponent>(this));
}

// Static with a weak reference, because the component may be destroyed while the task is
// suspended; the reference is tested again after each frame and the loop ends once it is gone.
engine::Task<void> LevelComponent::CountRoadsWhenLoaded(engine::WeakRef<LevelComponent> self) {
    while (self && !RoadTable()) {
        // A wait without a world does not wait; give up rather than spin.
        if (!engine::World::Current()) {
            framework::Log::Error("The road variants can not be counted: there is no world to wait in.");
            co_return;
        }
        co_await engine::NextFrame();
    }
    if (LevelComponent* level = self.Get())
        level->CountRoads();
}

// Adds to whatever is in the map, so a second run would double the counts and make GetSeedEntityId
// draw variants that have no row. Only the number per type is kept, which relies on variants being
// numbered from 1 without gaps.
void LevelComponent::CountRoads() {
    const framework::DataTable<DRRoad>* roads = RoadTable();
    if (!roads)
        return;
    for (const DRRoad* row : roads->GetAllDataRows())
        ++roadCountDic[RoadId::TypeOf(row->Id())];
}

}  // namespace frimble
