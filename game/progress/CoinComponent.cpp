/*
 * Keeps the coin counters, with sums and products going through Counter. AddCoin and SubCoin lead
 * to SetAllCoin, so they share its order of store, save and announce.
 */
#include "game/progress/CoinComponent.h"

#include "framework/core/Log.h"
#include "framework/event/EventComponent.h"
#include "game/progress/Counter.h"
#include "game/progress/ProgressStore.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"
#include "game/shell/events/CustomEventArgs.h"

namespace frimble {

// A base of 120 with a multiple of 3 gives 360; 2000000000 times 2 stops at 2147483647.
int CoinComponent::GetMultipleRewardCoin() const {
    return Counter::Mul(levelBaseCoin, bonusCoinMultiple);
}

void CoinComponent::AddBonusCoinMultiple() {
    bonusCoinMultiple = Counter::Add(bonusCoinMultiple, 1);
}

void CoinComponent::InitInGameCoin() {
    levelBaseCoin = 0;
    // Starts at 1 so that a level without a bonus pays its base coin; 0 would pay nothing.
    bonusCoinMultiple = 1;
}

void CoinComponent::SetAllCoin(int tempAllCoin) {
    allCoin = tempAllCoin;
    SaveAllCoin();
    UpdateAllCoinUI();
}

void CoinComponent::AddCoin(int count) {
    SetAllCoin(Counter::Add(allCoin, count));
}

void CoinComponent::SubCoin(int count) {
    SetAllCoin(Counter::Sub(allCoin, count));
}

void CoinComponent::SaveAllCoin() {
    ProgressStore::SaveInt(Constant::Setting::GameCoin, allCoin);
}

void CoinComponent::UpdateAllCoinUI() {
    framework::EventComponent* events = GameEntry::Event.Get();
    // The total is already saved when SetAllCoin gets here, so without a hub just the announcement
    // is lost.
    if (!events) {
        framework::Log::Warning("The coin total {0} can not be announced: there is no event hub.", allCoin);
        return;
    }
    events->Fire(this, CustomEventArgs<int>::Create(CustomEventId::Coin, allCoin));
}

}  // namespace frimble
