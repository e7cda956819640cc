// The cone and top skins: which are owned and worn, buying them with coins, and the progress
// target that won levels unlock, taken in the order of the unlock sequence table. The rest of the
// game reaches skins only through here. The tables are taken when they load (after Init), so
// every row getter and target operation is for after the preload.
#pragma once

#include <string>
#include <vector>

#include "framework/base/FrameworkComponent.h"
#include "game/progress/SkinFrimbleLower.h"
#include "game/progress/SkinFrimbleUnlockSequence.h"
#include "game/progress/SkinFrimbleUpper.h"

namespace frimble {

class SkinComponent : public framework::FrameworkComponent {
public:
    SkinComponent() { SetFrameMessages(0); }

    // Waits for the three tables: cones, tops, then the sequence.
    void Init();

    // --- The progress target ---
    void InitFrimbleUnlockingIndex(int id) { frimbleUnlockSequence.InitUnlockingIndex(id); }
    void InitFrimbleUnlockingPercent(int percent) { frimbleUnlockSequence.InitUnlockingPercent(percent); }
    // 10000 + cone id, 20000 + top id, 0 when no target is left.
    int GetFrimbleUnlockingIndex() const { return frimbleUnlockSequence.GetUnlockingIndex(); }
    int GetFrimbleUnlockingPercent() const { return frimbleUnlockSequence.GetUnlockingPercent(); }
    // A won level's step: +40, capped at 100, saved.
    void AddFrimbleUnlockingPercent() { frimbleUnlockSequence.AddUnlockingPercent(); }
    // A target the player owns already (bought in the shop) gives way to the next one, from 0 %.
    void RefreshFrimbleUnlockingIndex();
    // The next unowned skin of the sequence after the target's row (the first row when no row
    // names the target), cyclically, leaving that row itself out; 0 when none of the other rows
    // names an unowned skin. Target and 0 % are saved.
    void FindNextFrimbleUnlockingObj();
    // Owns and wears the target skin; the target and the percent stay as they are.
    void UnlockFrimbleWithPercent();
    // Whether every skin the sequence names is owned.
    bool IsFrimbleUnlockAllSkin() const;
    // The target's preview entity and progress pictures; 0 and empty text when there is no target.
    int GetFrimbleUnlockingShowEntityId() const;
    std::string GetFrimbleUnlockingSprite1Name() const;
    std::string GetFrimbleUnlockingSprite2Name() const;

    // Announces both worn skins (cone first, then top), changed or not.
    void UpdateSkin();

    // --- Buying ---
    // Pays the skin's price from the wallet and owns and wears it. Refused, with nothing changed,
    // for a skin that is owned already, one the table does not hold, or too few coins.
    bool BuyFrimbleLower(int id);
    bool BuyFrimbleUpper(int id);

    // --- The families ---
    int GetAllFrimbleLowerCount() const { return frimbleLower.GetAllCount(); }
    int GetAllFrimbleUpperCount() const { return frimbleUpper.GetAllCount(); }
    bool IsFrimbleLowerUnlockedAll() const { return frimbleLower.IsUnlockedAll(); }
    bool IsFrimbleUpperUnlockedAll() const { return frimbleUpper.IsUnlockedAll(); }
    bool IsFrimbleLowerUnlocked(int id) const { return frimbleLower.IsUnlocked(id); }
    bool IsFrimbleUpperUnlocked(int id) const { return frimbleUpper.IsUnlocked(id); }
    void UnlockFrimbleLower(int id) { frimbleLower.Unlock(id); }
    void UnlockFrimbleUpper(int id) { frimbleUpper.Unlock(id); }
    void SetFrimbleLowerCurrentIndex(int id) { frimbleLower.SetCurrentIndex(id); }
    void SetFrimbleUpperCurrentIndex(int id) { frimbleUpper.SetCurrentIndex(id); }
    int GetFrimbleLowerCurrentIndex() const { return frimbleLower.GetCurrentIndex(); }
    int GetFrimbleUpperCurrentIndex() const { return frimbleUpper.GetCurrentIndex(); }
    int GetFrimbleLowerCurrentEntityId() const { return frimbleLower.GetCurrentEntityId(); }
    int GetFrimbleUpperCurrentEntityId() const { return frimbleUpper.GetCurrentEntityId(); }
    int GetFrimbleLowerEntityId(int id) const { return frimbleLower.GetEntityId(id); }
    int GetFrimbleUpperEntityId(int id) const { return frimbleUpper.GetEntityId(id); }
    int GetFrimbleLowerCoinValue(int id) const { return frimbleLower.GetCoinValue(id); }
    int GetFrimbleUpperCoinValue(int id) const { return frimbleUpper.GetCoinValue(id); }
    int GetFrimbleLowerShowEntityId(int id) const { return frimbleLower.GetShowEntityId(id); }
    int GetFrimbleUpperShowEntityId(int id) const { return frimbleUpper.GetShowEntityId(id); }
    std::string GetFrimbleLowerSkinSpriteName1(int id) const { return frimbleLower.GetSkinSpriteName1(id); }
    std::string GetFrimbleLowerSkinSpriteName2(int id) const { return frimbleLower.GetSkinSpriteName2(id); }
    std::string GetFrimbleUpperSkinSpriteName1(int id) const { return frimbleUpper.GetSkinSpriteName1(id); }
    std::string GetFrimbleUpperSkinSpriteName2(int id) const { return frimbleUpper.GetSkinSpriteName2(id); }
    std::string GetFrimbleLowerSliderSpriteName1(int id) const {
        return frimbleLower.GetSliderSpriteName1(id);
    }
    std::string GetFrimbleLowerSliderSpriteName2(int id) const {
        return frimbleLower.GetSliderSpriteName2(id);
    }
    std::string GetFrimbleUpperSliderSpriteName1(int id) const {
        return frimbleUpper.GetSliderSpriteName1(id);
    }
    std::string GetFrimbleUpperSliderSpriteName2(int id) const {
        return frimbleUpper.GetSliderSpriteName2(id);
    }
    int GetFrimbleLowerStoreId(int id) const { return frimbleLower.GetStoreId(id); }
    int GetFrimbleUpperStoreId(int id) const { return frimbleUpper.GetStoreId(id); }
    void InitFrimbleLowerCurrentIndex(int id) { frimbleLower.InitCurrentIndex(id); }
    void InitFrimbleUpperCurrentIndex(int id) { frimbleUpper.InitCurrentIndex(id); }
    void InitFrimbleLowerUnlockedIndexGroup(std::vector<int> allId) {
        frimbleLower.InitUnlockedIndexGroup(std::move(allId));
    }
    void InitFrimbleUpperUnlockedIndexGroup(std::vector<int> allId) {
        frimbleUpper.InitUnlockedIndexGroup(std::move(allId));
    }

    SkinFrimbleLower frimbleLower;
    SkinFrimbleUpper frimbleUpper;
    SkinFrimbleUnlockSequence frimbleUnlockSequence;
};

}  // namespace frimble
