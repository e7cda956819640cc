// The progress target: the skin that won levels unlock next, in the fixed order of the unlock
// sequence table, and the percent reached towards it. The target is a code: 10000 + a cone skin
// id, 20000 + a top skin id, 0 when every skin of the sequence is owned. Both values are saved at
// every change.
#pragma once

#include <vector>

#include "game/progress/CapturedTable.h"
#include "game/shell/datatable/DRSkinFrimbleUnlockSequence.h"

namespace frimble {

class SkinFrimbleUnlockSequence final {
public:
    static constexpr const char* kTableFilter = "/SkinFrimbleUnlockSequence.txt";
    // The Type column of a sequence row.
    static constexpr int kLowerType = 1;
    static constexpr int kUpperType = 2;

    SkinFrimbleUnlockSequence() : dt(kTableFilter) {}

    const std::vector<DRSkinFrimbleUnlockSequence*>& GetDrGroup() const { return dt.Rows(); }
    int GetUnlockingIndex() const { return unlockingIndex; }
    int GetUnlockingPercent() const { return unlockingPercent; }
    // The stored values at launch: kept, not saved.
    void InitUnlockingIndex(int index) { unlockingIndex = index; }
    void InitUnlockingPercent(int percent) { unlockingPercent = percent; }
    void SaveUnlockingIndex();
    void SaveUnlockingPercent();
    // One won level's step towards the target, capped at 100, saved.
    void AddUnlockingPercent();
    // A new target from 0 percent, both saved.
    void SetNextIndex(int index);

    void Init() { dt.Init(); }
    void OnLoadDataTableSuccess(const framework::ObjectRef& sender, const framework::EventArgs& e) {
        dt.OnLoadDataTableSuccess(sender, e);
    }

    int unlockingIndex = 0;
    int unlockingPercent = 0;
    CapturedTable<DRSkinFrimbleUnlockSequence> dt;
};

}  // namespace frimble
