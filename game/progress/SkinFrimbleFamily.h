// One family of skins (cones or tops): the worn skin, the owned skins in the order they were
// obtained, and the family's table, taken when it has loaded. Both families behave alike; they
// differ in their row class, table and settings keys (see SkinFrimbleLower and SkinFrimbleUpper).
// Every write is saved at once.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/core/Log.h"
#include "game/progress/CapturedTable.h"
#include "game/progress/ProgressStore.h"

namespace frimble {

template <class TRow>
class SkinFrimbleFamily {
public:
    // `tableFilter`: in the loaded table's asset name; `currentIdKey`: the int setting of the worn
    // skin; `unlockedKey`: the list setting of the owned skins.
    SkinFrimbleFamily(const char* tableFilter, const char* currentIdKey, const char* unlockedKey)
        : dt(tableFilter), currentIdKey_(currentIdKey), unlockedKey_(unlockedKey) {}

    bool IsUnlocked(int id) const {
        return std::find(unlockedIndexGroup.begin(), unlockedIndexGroup.end(), id) !=
               unlockedIndexGroup.end();
    }
    // Whether every skin of the table is owned.
    bool IsUnlockedAll() const {
        const std::vector<TRow*>& rows = dt.Rows();
        return std::all_of(rows.begin(), rows.end(),
                           [this](const TRow* row) { return IsUnlocked(row->Id()); });
    }
    // Owns the skin (once: owning it again only wears it) and wears it, both saved.
    void Unlock(int id) {
        if (!IsUnlocked(id)) {
            unlockedIndexGroup.push_back(id);
            SaveUnlockedIndexGroup();
        }
        SetCurrentIndex(id);
    }
    void SetCurrentIndex(int id) {
        currentIndex = id;
        SaveCurrentIndex();
    }
    int GetCurrentIndex() const { return currentIndex; }
    int GetAllCount() const { return static_cast<int>(dt.Rows().size()); }
    bool HasSkin(int id) const { return Row(id, false) != nullptr; }

    // Row getters: an id the table does not hold (or a table not loaded yet) is reported and
    // answers 0 or empty text.
    int GetCurrentEntityId() const { return GetEntityId(currentIndex); }
    int GetEntityId(int id) const { return Read(id, &TRow::EntityId); }
    int GetCoinValue(int id) const { return Read(id, &TRow::Value); }
    int GetShowEntityId(int id) const { return Read(id, &TRow::ShowEntityId); }
    std::string GetSkinSpriteName1(int id) const { return Read(id, &TRow::SkinSpriteName1); }
    std::string GetSkinSpriteName2(int id) const { return Read(id, &TRow::SkinSpriteName2); }
    std::string GetSliderSpriteName1(int id) const { return Read(id, &TRow::SliderSpriteName1); }
    std::string GetSliderSpriteName2(int id) const { return Read(id, &TRow::SliderSpriteName2); }
    int GetStoreId(int id) const { return Read(id, &TRow::StoreId); }

    // The stored values at launch: kept, not saved.
    void InitCurrentIndex(int id) { currentIndex = id; }
    void InitUnlockedIndexGroup(std::vector<int> allId) { unlockedIndexGroup = std::move(allId); }

    void SaveCurrentIndex() { ProgressStore::SaveInt(currentIdKey_, currentIndex); }
    void SaveUnlockedIndexGroup() { ProgressStore::SaveList(unlockedKey_, unlockedIndexGroup); }

    // Waits for the family's table.
    void Init() { dt.Init(); }
    void OnLoadDataTableSuccess(const framework::ObjectRef& sender, const framework::EventArgs& e) {
        dt.OnLoadDataTableSuccess(sender, e);
    }
    // Every row of the family's table, in table order; none before it has loaded.
    const std::vector<TRow*>& GetDrGroup() const { return dt.Rows(); }

    int currentIndex = 0;
    std::vector<int> unlockedIndexGroup;
    // The family's table, once it has loaded.
    CapturedTable<TRow> dt;

private:
    const TRow* Row(int id, bool report) const {
        const TRow* row = dt.Row(id);
        if (!row && report)
            framework::Log::Warning("Skin table '{0}' has no skin with id {1}.", dt.filter(), id);
        return row;
    }
    template <class Getter>
    auto Read(int id, Getter getter) const {
        using Value = std::decay_t<std::invoke_result_t<Getter, const TRow&>>;
        const TRow* row = Row(id, true);
        return row ? Value(std::invoke(getter, *row)) : Value{};
    }

    const char* currentIdKey_;
    const char* unlockedKey_;
};

}  // namespace frimble
