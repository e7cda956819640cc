/*
 * Carries a round of the draw from a button tap to an updated counter. A tap reaches OnButtonClick
 * by handler name and leads to Spin, which blocks input and starts the wheel; the wheel's callback
 * turns the final angle into a prize, and GetPrize pays it, launches the fly effect, unblocks
 * input and counts the text up while a second task brings the buttons back. The waits run as
 * forgotten tasks on weak references, since the form can go away in between. cts covers one
 * opening of the form, ctsShowCloseButton just the delay of the close button.
 */
#include "game/ui/luckydraw/LuckyDrawForm.h"

#include <string>

#include "engine/async/Async.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIComponent.h"
#include "game/progress/CoinComponent.h"
#include "game/progress/StockComponent.h"
#include "game/shell/GameEntry.h"
#include "game/shell/sound/SoundExtension.h"
#include "game/shell/ui/EffectCoinFormData.h"
#include "game/shell/ui/UIExtension.h"
#include "game/ui/FormParts.h"
#include "game/ui/luckydraw/Roulette.h"

namespace frimble {

namespace {

constexpr int kCoinFlyType = 1;
constexpr int kHintFlyType = 2;

void SetText(const engine::WeakRef<engine::Text>& text, int value) {
    if (engine::Text* t = text.Get())
        t->text = std::to_string(value);
}

engine::Vector3 WorldPosition(const engine::Transform* transform) {
    return transform ? transform->position() : engine::Vector3{0, 0, 0};
}

// A missing component counts as 0, so the counter shows 0 rather than failing.
int CurrentCount(LuckyDrawForm::Prize::Kind kind) {
    if (kind == LuckyDrawForm::Prize::Kind::Coin) {
        const CoinComponent* coins = GameEntry::Coin.Get();
        return coins ? coins->GetAllCoin() : 0;
    }
    const StockComponent* stock = GameEntry::Stock.Get();
    return stock ? stock->GetHintCount() : 0;
}

}  // namespace

void LuckyDrawForm::OnOpen(const framework::ObjectRef& userData) {
    BaseForm::OnOpen(userData);
    // OnClose cancels the source of the previous opening, so a new one is needed for the waits of
    // this one.
    cts = engine::CancellationTokenSource();
    // At zero, Spin hides the free spin button; above zero it hides the two buttons shown after a
    // prize.
    clickCount = 0;
    FormParts::SetActive(stepGroup1, true);
    FormParts::SetActive(stepGroup2, true);
    FormParts::PopIn(spinButtonTrans.Get(), kShowButtonSeconds);
    FormParts::SetActive(spinAgainButtonTrans, false);
    FormParts::SetActive(closeButtonTrans, false);
    UpdateCoin();
    UpdateHint();
}

void LuckyDrawForm::OnClose(bool isShutdown, const framework::ObjectRef& userData) {
    cts.Cancel();
    ctsShowCloseButton.Cancel();
    BaseForm::OnClose(isShutdown, userData);
}

bool LuckyDrawForm::OnButtonClick(std::string_view handler) {
    if (handler == "OnSpinButtonClick")
        OnSpinButtonClick();
    else if (handler == "OnSpinAgainButtonClick")
        OnSpinAgainButtonClick();
    else if (handler == "OnCloseButtonClick")
        OnCloseButtonClick();
    else
        return false;
    return true;
}

// The tween and the wait last equally long (0.1 s and 100 ms), so change both constants together:
// a shorter wait would switch the button off while it is still shrinking.
engine::Task<void> LuckyDrawForm::HideButton(engine::WeakRef<engine::Transform> trans,
                                             engine::CancellationToken token) {
    if (engine::Transform* t = trans.Get())
        engine::DoScale(*t, 0.0f, kHideButtonSeconds);
    co_await engine::Delay(kHideButtonMilliseconds, token);
    FormParts::SetActive(trans, false);
}

void LuckyDrawForm::Spin() {
    // The mask stays up until GetPrize closes it after the prize has landed, which keeps a second
    // tap from starting another spin over this one.
    OpenCanvasInputMask();
    if (Roulette* wheel = roulette.Get()) {
        // The wheel finishes its spin whatever happens to the form, so the callback holds a weak
        // reference and does nothing once the form is gone.
        engine::WeakRef<LuckyDrawForm> self(this);
        wheel->Play([self] {
            if (LuckyDrawForm* form = self.Get())
                form->OnSpinEnd();
        });
    }
    if (clickCount == 0) {
        HideButton(spinButtonTrans, cts.Token()).Forget();
    } else {
        HideButton(spinAgainButtonTrans, cts.Token()).Forget();
        HideButton(closeButtonTrans, cts.Token()).Forget();
    }
    ++clickCount;
}

void LuckyDrawForm::OnSpinAgainButtonClick() {
    FormParts::OpenRewardAd(*this, AdsPlacement::RewardSpinAgain, &LuckyDrawForm::OnSpinAgainAdsCallback);
}

void LuckyDrawForm::OnSpinAgainAdsCallback(AdState adState) {
    if (adState == AdState::PlayComplete)
        SpinAgain();
}

void LuckyDrawForm::SpinAgain() {
    // Without this, a close button still waiting out its two seconds could pop in while the wheel
    // is turning again.
    ctsShowCloseButton.Cancel();
    Spin();
}

void LuckyDrawForm::OnCloseButtonClick() {
    if (framework::UIComponent* ui = GameEntry::UI.Get())
        UIExtension::CloseUIForm(*ui, *this);
}

// The segment number is used directly as an index into kPrizes, so the table must follow the order
// of the wheel. At 120 degrees, 120 / 51.43 gives segment 2, which pays 20 coins.
void LuckyDrawForm::OnSpinEnd() {
    const Roulette* wheel = roulette.Get();
    ChoosePrize(wheel ? Roulette::SegmentOf(wheel->GetRotateZ()) : -1);
}

void LuckyDrawForm::ChoosePrize(int prizeId) {
    if (prizeId < 0 || prizeId >= static_cast<int>(std::size(kPrizes)))
        return;
    GetPrize(this, kPrizes[prizeId]).Forget();
}

void LuckyDrawForm::UpdateCoin() {
    SetText(coinText, CurrentCount(Prize::Kind::Coin));
}

void LuckyDrawForm::UpdateHint() {
    SetText(hintText, CurrentCount(Prize::Kind::Hint));
}

engine::Task<void> LuckyDrawForm::GetPrize(engine::WeakRef<LuckyDrawForm> self, Prize prize) {
    const bool coin = prize.kind == Prize::Kind::Coin;
    if (framework::SoundComponent* sound = GameEntry::Sound.Get())
        SoundExtension::PlaySound(*sound, kPrizeSound);
    if (framework::UIComponent* ui = GameEntry::UI.Get()) {
        EffectCoinFormData* data = EffectCoinFormData::Create();
        const Roulette* wheel = self->roulette.Get();
        data->startPoint = WorldPosition(wheel ? &wheel->transform() : nullptr);
        data->endPoint = WorldPosition((coin ? self->coinTrans : self->hintTrans).Get());
        data->type = coin ? kCoinFlyType : kHintFlyType;
        // When the effect form does not open, nothing else takes over the pooled data, so it is
        // released here.
        if (!UIExtension::OpenUIForm(*ui, UIFormId::EffectCoinForm, framework::ObjectRef(data)))
            framework::ReferencePool::Release(data);
    }
    // Read before paying: the count-up starts from the old total. The payment itself comes before
    // the first wait, so closing the form early does not lose the prize.
    const int before = CurrentCount(prize.kind);
    if (coin) {
        if (CoinComponent* coins = GameEntry::Coin.Get())
            coins->AddCoin(prize.count);
    } else if (StockComponent* stock = GameEntry::Stock.Get()) {
        stock->AddHintCount(prize.count);
    }
    const engine::CancellationToken token = self->cts.Token();
    co_await engine::Delay(kPrizeLandMilliseconds, token);
    if (!self)
        co_return;
    self->CloseCanvasInputMask();
    ShowSpinAgainButtonAndCloseButton(self).Forget();
    // This refers to a field inside the form, so self has to be checked after each wait before the
    // counter is used again.
    const engine::WeakRef<engine::Text>& counter = coin ? self->coinText : self->hintText;
    // The cast drops fractions: for 3 hints, steps 1 to 3 add 0, steps 4 to 6 add 1, steps 7 to 9
    // add 2 and step 10 adds 3. For 50 coins each step adds 5.
    for (int i = 1; i <= kCountUpSteps; ++i) {
        SetText(counter,
                before + static_cast<int>(static_cast<float>(i) * 0.1f * static_cast<float>(prize.count)));
        co_await engine::Delay(kCountUpStepMilliseconds, token);
        if (!self)
            co_return;
    }
    // Ends on the real total, which also picks up a change made elsewhere during the count.
    if (coin)
        self->UpdateCoin();
    else
        self->UpdateHint();
}

engine::Task<void> LuckyDrawForm::ShowSpinAgainButtonAndCloseButton(engine::WeakRef<LuckyDrawForm> self) {
    // SpinAgain cancels the source of the round before, so each round needs its own. Keeping it
    // apart from cts lets a new spin drop this wait without touching the others.
    self->ctsShowCloseButton = engine::CancellationTokenSource();
    FormParts::PopIn(self->spinAgainButtonTrans.Get(), kShowButtonSeconds);
    co_await engine::Delay(kCloseButtonDelayMilliseconds, self->ctsShowCloseButton.Token());
    if (self)
        FormParts::PopIn(self->closeButtonTrans.Get(), kShowButtonSeconds);
}

}  // namespace frimble
