// The result screen of a won run. Its opening reports the level as completed, asks for an
// interstitial, stores the next level, shows and animates the progress toward the next skin (40
// points a won level; at 100 % the skin reward form opens) and reopens the top bar. While it is
// open a marker swings across the multiplier bar (x2, x4, x5, x4, x2); the multiplier button plays
// a rewarded advert and, only when it plays to the end, flies and credits the run's reward times
// the multiplier where the marker stopped; the base button leaves with nothing more. Either way
// leads through the menu to the next level, once: after one of them has been taken, the buttons and
// a late advert result do nothing.
#pragma once

#include <string>
#include <vector>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/event/EventComponent.h"
#include "game/ui/BaseForm.h"

namespace engine {
class CanvasGroup;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace frimble {

class GameSuccessForm final : public BaseForm {
public:
    static constexpr float defaultMoveSpeed = 400.0f;
    // The marker turns once it is past either bound.
    static constexpr float kMarkBound = 155.0f;
    static constexpr int kSkinProgressSound = 11;
    static constexpr int kSuccessSound = 10101;

    engine::WeakRef<engine::Transform> multipleMark;
    engine::WeakRef<engine::Text> getMultipleCoinText;
    engine::WeakRef<engine::Text> getBaseCoinText;
    engine::WeakRef<engine::Transform> multipleCoinButtonPos;
    engine::WeakRef<engine::Transform> baseCoinButtonPos;
    engine::WeakRef<engine::Transform> unlockType1;
    engine::WeakRef<engine::Transform> unlockType2;
    engine::WeakRef<engine::Image> unlockImg1;
    engine::WeakRef<engine::Image> unlockImg2;
    engine::WeakRef<engine::Text> unlockPercentTex;
    std::vector<engine::WeakRef<engine::CanvasGroup>> hideWhenOpenUnlockSkinForm;

    // The multiplier of a marker position on the bar.
    static int MultipleOf(float markX);

    int MultipleCount() const { return multipleCount; }
    // A new value also relabels the multiplier button (value × the reward).
    void SetMultipleCount(int value);
    int BaseCoin() const { return baseCoin; }
    float MarkMoveSpeed() const { return markMoveSpeed; }
    // Whether a button has already taken the player on.
    bool IsLeaving() const { return isLeaving; }

    void OnGetMultipleCoinButtonClick();
    void OnGetBaseCoinButtonClick();
    void ShowHideWhenOpenUnlockSkinForm();
    void CloseHideWhenOpenUnlockSkinForm();
    void PlaySuccessSound();
    bool OnButtonClick(std::string_view handler) override;

protected:
    void OnInit(const framework::ObjectRef& userData) override;
    void OnOpen(const framework::ObjectRef& userData) override;
    void OnClose(bool isShutdown, const framework::ObjectRef& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void SubscribeEvent() override;
    void UnsubscribeEvent() override;

private:
    void ReportCompleted();
    void ReopenTopBar();
    void OnRewardAdResult(AdState adState);
    void SetHiddenPartsAlpha(float alpha);
    // The skin reward form over this one, whose parts hide while it is open.
    void OpenUnlockSkinForm();
    void SetPercentLabel(int percent);
    static engine::Task<void> GetCoinAndContinue(int coin, engine::Vector3 startPos);
    static engine::Task<void> RefreshUnlockType1(engine::WeakRef<GameSuccessForm> self);

    // Where the marker stands in the asset; every opening starts it there.
    float markStartX = 0;
    int baseCoin = 0;
    int multipleCount = 0;
    float markMoveSpeed = defaultMoveSpeed;
    bool isLeaving = false;
    framework::SubscriptionId openFailureSubscription = 0;
    engine::CancellationTokenSource cts;
};

}  // namespace frimble
