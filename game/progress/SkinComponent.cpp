#include "game/progress/SkinComponent.h"

#include <cstddef>

#include "framework/core/Log.h"
#include "framework/event/EventComponent.h"
#include "game/progress/CoinComponent.h"
#include "game/shell/GameEntry.h"
#include "game/shell/events/CustomEventArgs.h"

namespace frimble {

namespace {

// A target code names a skin of one family, or none.
enum class Family { None, Lower, Upper };
struct Target {
    Family family = Family::None;
    int skinId = 0;
};

Target ReadTarget(int code) {
    if (code > SkinFrimbleUpper::kTargetBase)
        return {Family::Upper, code % 10000};
    if (code > SkinFrimbleLower::kTargetBase)
        return {Family::Lower, code % 10000};
    return {};
}

// What a sequence row names, or None for a row of an unknown type.
Target RowTarget(const DRSkinFrimbleUnlockSequence& row) {
    switch (row.Type()) {
        case SkinFrimbleUnlockSequence::kLowerType:
            return {Family::Lower, row.SkinId()};
        case SkinFrimbleUnlockSequence::kUpperType:
            return {Family::Upper, row.SkinId()};
        default:
            return {};
    }
}

// Calls `fn(family, skinId)` for the skin a target (or row) names; `none` when it names none.
template <class R, class Lower, class Upper, class Fn>
R OnSkin(const Target& target, Lower& lower, Upper& upper, R none, Fn fn) {
    switch (target.family) {
        case Family::Lower:
            return fn(lower, target.skinId);
        case Family::Upper:
            return fn(upper, target.skinId);
        case Family::None:
            break;
    }
    return none;
}

constexpr const char* kBadSequenceTable = "皮肤解锁顺序表配置错误";

template <class TFamily>
bool Buy(TFamily& family, int id) {
    CoinComponent* coin = GameEntry::Coin.Get();
    if (!coin) {
        framework::Log::Error("Skin {0} can not be bought: there is no wallet.", id);
        return false;
    }
    if (!family.HasSkin(id)) {
        framework::Log::Warning("Skin {0} can not be bought: the skin table has no such skin.", id);
        return false;
    }
    if (family.IsUnlocked(id))
        return false;
    const int price = family.GetCoinValue(id);
    if (coin->allCoin < price)
        return false;
    // The skin is stored first: a stop between the two saves leaves the player with the skin and
    // the coins, never with neither.
    family.Unlock(id);
    coin->SubCoin(price);
    return true;
}

}  // namespace

void SkinComponent::Init() {
    frimbleLower.Init();
    frimbleUpper.Init();
    frimbleUnlockSequence.Init();
}

void SkinComponent::RefreshFrimbleUnlockingIndex() {
    const bool stale = OnSkin(ReadTarget(GetFrimbleUnlockingIndex()), frimbleLower, frimbleUpper, false,
                              [](const auto& family, int id) { return family.IsUnlocked(id); });
    if (!stale)
        return;
    FindNextFrimbleUnlockingObj();
    frimbleUnlockSequence.unlockingPercent = 0;  // the search has saved 0 already
}

void SkinComponent::FindNextFrimbleUnlockingObj() {
    const auto& rows = frimbleUnlockSequence.GetDrGroup();
    const size_t n = rows.size();
    const int code = GetFrimbleUnlockingIndex();
    const int type = code / 10000;
    const int skinId = code % 10000;

    // The last row that names the target, else the first. The search looks at the other n - 1 rows,
    // cyclically from the one after it, and never at that row itself: a single-row table, or
    // skipping the last unowned skin, leaves no target.
    size_t start = 0;
    for (size_t i = 0; i < n; ++i)
        if (rows[i]->Type() == type && rows[i]->SkinId() == skinId)
            start = i;

    for (size_t k = 1; k < n; ++k) {
        const int next = OnSkin(
            RowTarget(*rows[(start + k) % n]), frimbleLower, frimbleUpper, 0,
            [](const auto& family, int id) { return family.IsUnlocked(id) ? 0 : family.kTargetBase + id; });
        if (next != 0) {
            frimbleUnlockSequence.SetNextIndex(next);
            return;
        }
    }
    frimbleUnlockSequence.SetNextIndex(0);
}

void SkinComponent::UnlockFrimbleWithPercent() {
    OnSkin(ReadTarget(GetFrimbleUnlockingIndex()), frimbleLower, frimbleUpper, 0,
           [this](auto& family, int id) {
               if (!family.HasSkin(id)) {
                   framework::Log::Error(
                       "The unlock target {0} names no skin of its table; nothing is unlocked.",
                       GetFrimbleUnlockingIndex());
                   return 0;
               }
               family.Unlock(id);
               return 0;
           });
}

bool SkinComponent::IsFrimbleUnlockAllSkin() const {
    for (const DRSkinFrimbleUnlockSequence* row : frimbleUnlockSequence.GetDrGroup()) {
        const Target target = RowTarget(*row);
        if (target.family == Family::None) {
            // A misconfigured table is reported, not fatal: the row is passed over as the search does.
            framework::Log::Error("{0} (row {1}, type {2}).", kBadSequenceTable, row->Id(), row->Type());
            continue;
        }
        const bool owned = target.family == Family::Lower ? frimbleLower.IsUnlocked(target.skinId)
                                                          : frimbleUpper.IsUnlocked(target.skinId);
        if (!owned)
            return false;
    }
    return true;
}

int SkinComponent::GetFrimbleUnlockingShowEntityId() const {
    return OnSkin(ReadTarget(GetFrimbleUnlockingIndex()), frimbleLower, frimbleUpper, 0,
                  [](const auto& family, int id) { return family.GetShowEntityId(id); });
}

std::string SkinComponent::GetFrimbleUnlockingSprite1Name() const {
    return OnSkin(ReadTarget(GetFrimbleUnlockingIndex()), frimbleLower, frimbleUpper, std::string(),
                  [](const auto& family, int id) { return family.GetSliderSpriteName1(id); });
}

std::string SkinComponent::GetFrimbleUnlockingSprite2Name() const {
    return OnSkin(ReadTarget(GetFrimbleUnlockingIndex()), frimbleLower, frimbleUpper, std::string(),
                  [](const auto& family, int id) { return family.GetSliderSpriteName2(id); });
}

void SkinComponent::UpdateSkin() {
    framework::EventComponent* events = GameEntry::Event.Get();
    if (!events) {
        framework::Log::Warning("The worn skins can not be announced: there is no event hub.");
        return;
    }
    events->Fire(this, CustomEventArgs<int>::Create(CustomEventId::ChangeSkinFrimbleLower,
                                                    frimbleLower.GetCurrentIndex()));
    events->Fire(this, CustomEventArgs<int>::Create(CustomEventId::ChangeSkinFrimbleUpper,
                                                    frimbleUpper.GetCurrentIndex()));
}

bool SkinComponent::BuyFrimbleLower(int id) {
    return Buy(frimbleLower, id);
}

bool SkinComponent::BuyFrimbleUpper(int id) {
    return Buy(frimbleUpper, id);
}

}  // namespace frimble
