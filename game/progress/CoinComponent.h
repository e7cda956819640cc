// The wallet of coins (persisted) and the base coin of the level being played. Every change of the
// wallet is saved before it is announced with the coin event (CustomEventArgs<int>, id Coin, the
// new total), which listeners hear at the next framework update.
#pragma once

#include "framework/base/FrameworkComponent.h"

namespace frimble {

class CoinComponent : public framework::FrameworkComponent {
public:
    CoinComponent() { SetFrameMessages(0); }

    int GetAllCoin() const { return allCoin; }
    // The level's reward: its base coin times the bonus multiple.
    int GetMultipleRewardCoin() const;
    void SetLevelBaseCoin(int coin) { levelBaseCoin = coin; }
    int GetLevelBaseCoin() const { return levelBaseCoin; }
    void AddBonusCoinMultiple();
    // A new level starts with no base coin and a multiple of 1; nothing is saved or announced.
    void InitInGameCoin();

    // Each sets the total, saves it, then announces it. Totals are not bounded: the caller checks
    // a price before SubCoin.
    void SetAllCoin(int tempAllCoin);
    void AddCoin(int count);
    void SubCoin(int count);
    void SaveAllCoin();
    void UpdateAllCoinUI();

    int allCoin = 0;
    // The chain's coin sum when the hand reached the finish; the finish trigger writes it.
    int levelBaseCoin = 0;
    int bonusCoinMultiple = 0;
};

}  // namespace frimble
