// The lucky draw: a prize wheel of seven segments (3 hints, 200, 20 coins, 1 hint, 50, 100, 150
// coins). The first spin is free; the segment the wheel stops under pays at once (saved), its
// coins or hints fly to their counter, which counts up over a second, and the spin-again button
// appears, the close button two seconds later. Every further spin needs a rewarded advert played
// to the end. The form takes no input while the wheel turns.
#pragma once

#include <string_view>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Object.h"
#include "game/ui/BaseForm.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace frimble {

class Roulette;

class LuckyDrawForm final : public BaseForm {
public:
    // What a segment pays.
    struct Prize {
        enum class Kind { Coin, Hint };
        Kind kind;
        int count;
    };
    static constexpr Prize kPrizes[] = {
        {Prize::Kind::Hint, 3},  {Prize::Kind::Coin, 200}, {Prize::Kind::Coin, 20}, {Prize::Kind::Hint, 1},
        {Prize::Kind::Coin, 50}, {Prize::Kind::Coin, 100}, {Prize::Kind::Coin, 150}};
    static constexpr int kPrizeSound = 7;
    static constexpr int kCountUpSteps = 10;
    static constexpr int kCountUpStepMilliseconds = 100;
    static constexpr int kPrizeLandMilliseconds = 1000;
    static constexpr int kCloseButtonDelayMilliseconds = 2000;
    static constexpr float kShowButtonSeconds = 0.2f;
    static constexpr float kHideButtonSeconds = 0.1f;
    static constexpr int kHideButtonMilliseconds = 100;

    engine::WeakRef<engine::Transform> stepGroup1;
    engine::WeakRef<engine::Transform> stepGroup2;
    engine::WeakRef<engine::Transform> spinButtonTrans;
    engine::WeakRef<engine::Transform> spinAgainButtonTrans;
    engine::WeakRef<engine::Transform> closeButtonTrans;
    engine::WeakRef<engine::Text> coinText;
    engine::WeakRef<engine::Text> hintText;
    engine::WeakRef<engine::Transform> coinTrans;
    engine::WeakRef<engine::Transform> hintTrans;
    engine::WeakRef<Roulette> roulette;

    // Spins started since the form opened.
    int ClickCount() const { return clickCount; }

    void OnSpinButtonClick() { Spin(); }
    void OnSpinAgainButtonClick();
    void OnSpinAgainAdsCallback(AdState adState);
    void OnCloseButtonClick();
    // The wheel has stopped: pays the segment under the pointer.
    void OnSpinEnd();
    // Pays the prize of segment `prizeId`; any other index pays nothing.
    void ChoosePrize(int prizeId);
    bool OnButtonClick(std::string_view handler) override;

protected:
    void OnOpen(const framework::ObjectRef& userData) override;
    void OnClose(bool isShutdown, const framework::ObjectRef& userData) override;

private:
    void Spin();
    void SpinAgain();
    void UpdateCoin();
    void UpdateHint();
    static engine::Task<void> HideButton(engine::WeakRef<engine::Transform> trans,
                                         engine::CancellationToken token);
    static engine::Task<void> GetPrize(engine::WeakRef<LuckyDrawForm> self, Prize prize);
    static engine::Task<void> ShowSpinAgainButtonAndCloseButton(engine::WeakRef<LuckyDrawForm> self);

    int clickCount = 0;
    engine::CancellationTokenSource cts;
    engine::CancellationTokenSource ctsShowCloseButton;
};

}  // namespace frimble
