// What a custom event says changed; its listeners test it first and ignore the other kinds.
#pragma once

#include <cstdint>

namespace frimble {

enum class CustomEventId : uint8_t {
    Null = 0,                    // nobody fires it: the value after Clear
    Test = 1,                    // never fired
    Coin = 2,                    // CustomEventArgs<int>: the wallet's new coin total
    GetRewardCoin = 3,           // CustomEventArgs<GetRewardCoinEffectData>: a coin popup to show
    RefreshTempCoin = 4,         // CustomEventArgs<>: a part's coin value changed
    ChangeSkinFrimbleUpper = 5,  // CustomEventArgs<int>: the selected top skin id
    ChangeSkinFrimbleLower = 6,  // CustomEventArgs<int>: the selected cone skin id
    HideDisplay = 7,             // CustomEventArgs<>: the skin preview should hide
    AbTestComplete = 8,          // CustomEventArgs<>: the A/B value has arrived
};

}  // namespace frimble
