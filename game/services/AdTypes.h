// What an advert request carries and what it answers: the result kinds, the requester's callbacks,
// the request's placement and level, and the game's placement names.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace frimble {

enum class AdState : int32_t {
    LoadFailed = 0,    // no advert was ready, or it failed to show
    CloseEarly = 1,    // a rewarded advert closed, or failed to show, without granting its reward
    PlayComplete = 2,  // the interstitial closed after showing, or the rewarded advert granted its reward
};

using CallbackRewardAd = std::function<void(AdState adState)>;
using CallbackInterstitialAd = std::function<void(AdState adState)>;
using CallbackRewardAdLoadSuccess = std::function<void()>;

// Made fresh by the requester for each request; the adapter keeps the latest one per kind.
struct AdsEventInfo {
    std::string Location;  // the placement; also the stem of the adapter's start and success events
    int32_t Level = 1;     // the shown level at the time of the request
    std::string Item;
};

// The placements the screens request.
namespace AdsPlacement {
inline constexpr const char* RewardRevive = "激励_复活";
inline constexpr const char* RewardDoubleCoin = "激励_结算货币翻倍";
inline constexpr const char* RewardSkinOffer = "激励_皮肤推荐获取";
inline constexpr const char* RewardPrizeWheel = "转盘抽奖";
inline constexpr const char* RewardThreeStars = "三星过关";
inline constexpr const char* RewardSpinAgain = "再转一次";
inline constexpr const char* InterstitialLevelPassed = "插屏_过关";
inline constexpr const char* InterstitialRefresh = "刷新";
inline constexpr const char* InterstitialNextLevel = "下一关";
inline constexpr const char* InterstitialReplay = "重玩";
}  // namespace AdsPlacement

}  // namespace frimble
