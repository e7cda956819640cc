/*
 * Shows the won-run screen: it reports the win, saves the next level, moves a mark over a
 * multiplier bar and animates progress towards the next skin. `OnUpdate` moves the mark and keeps
 * `multipleCount` and the offered amount in step with it. The player leaves either through a
 * rewarded advert, which pays the multiplied coins, or through the plain button; `isLeaving` is
 * shared by both and by the skin animation, so that one exit is taken and no skin offer opens
 * after it. Work that outlives a call holds a weak reference or uses no member.
 */
#include "game/ui/GameSuccessForm.h"

#include <cmath>

#include "engine/async/Async.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/event/EventComponent.h"
#include "framework/ui/UIComponent.h"
#include "framework/ui/UIFormEvents.h"
#include "game/progress/CoinComponent.h"
#include "game/progress/SkinComponent.h"
#include "game/run/LevelComponent.h"
#include "game/services/AdsComponent.h"
#include "game/services/SDKComponent.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"
#include "game/shell/SpriteAtlasComponent.h"
#include "game/shell/extensions/IntExtension.h"
#include "game/shell/sound/SoundExtension.h"
#include "game/shell/ui/CoinFly.h"
#include "game/shell/ui/UIExtension.h"
#include "game/ui/NextLevel.h"

namespace frimble {

namespace {

constexpr int kCoinFlyCount = 15;
// The coins are added to the balance after this wait, and the next level follows after
// `kCoinHoldMilliseconds` more, about 0.8 s in all.
constexpr int kCoinLandMilliseconds = 500;
constexpr int kCoinHoldMilliseconds = 300;
// An upper limit in frames for the sprites to appear, so the skin progress goes on even if one
// never does.
constexpr int kSizeWaitFrames = 100;
constexpr int kSkinProgressHoldMilliseconds = 500;
// The longest run of the progress animation, one step per frame, so its duration depends on the
// frame rate.
constexpr int kSkinProgressFrames = 50;

void OpenForm(UIFormId id, framework::ObjectRef userData = {}) {
    if (framework::UIComponent* ui = GameEntry::UI.Get())
        UIExtension::OpenUIForm(*ui, id, userData);
}

void SetText(const engine::WeakRef<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get())
        t->text = value;
}

void SetActive(const engine::WeakRef<engine::Transform>& t, bool active) {
    if (engine::Transform* transform = t.Get())
        transform->gameObject().SetActive(active);
}

}  // namespace

// The bar has five zones, symmetric about 0, worth 2, 4, 5, 4 and 2. A bound belongs to the zone
// on its right: -49 gives 5 and 49 gives 4.
int GameSuccessForm::MultipleOf(float markX) {
    if (markX < -118.6f)
        return 2;
    if (markX < -49.0f)
        return 4;
    if (markX < 49.0f)
        return 5;
    if (markX < 118.6f)
        return 4;
    return 2;
}

void GameSuccessForm::SetMultipleCount(int value) {
    // Called on each update, so the label is rebuilt just when the mark enters a zone with another
    // multiple.
    if (value == multipleCount)
        return;
    multipleCount = value;
    // With a base of 30 and the mark in the middle zone the label reads 150.
    SetText(getMultipleCoinText, std::to_string(value * baseCoin));
}

void GameSuccessForm::OnInit(const framework::ObjectRef& userData) {
    BaseForm::OnInit(userData);
    // Taken once at initialisation, before any update has moved the mark, so that each opening can
    // put it back there.
    if (engine::Transform* mark = multipleMark.Get())
        markStartX = mark->localPosition().x;
}

void GameSuccessForm::OnOpen(const framework::ObjectRef& userData) {
    BaseForm::OnOpen(userData);
    if (engine::Transform* mark = multipleMark.Get()) {
        engine::Vector3 position = mark->localPosition();
        // The instance may have been open before, with the mark left wherever it stopped.
        position.x = markStartX;
        mark->set_localPosition(position);
    }
    ReportCompleted();
    CoinComponent* coins = GameEntry::Coin.Get();
    // Must be set before the first update, which multiplies it for the label; without a coin
    // component the offer is 0.
    baseCoin = coins ? coins->GetMultipleRewardCoin() : 0;
    // `MultipleOf` does not return 0, so the first update is sure to see a change and replace the
    // plain base amount with the multiplied one.
    multipleCount = 0;
    cts = engine::CancellationTokenSource();
    markMoveSpeed = defaultMoveSpeed;
    isLeaving = false;
    SetText(getMultipleCoinText, std::to_string(baseCoin));
    SetText(getBaseCoinText, std::to_string(baseCoin));
    if (LevelComponent* levels = GameEntry::Level.Get())
        levels->SaveNextLevel();
    SkinComponent* skins = GameEntry::Skin.Get();
    // A missing skin component counts as everything unlocked, which shows the second panel and
    // starts no progress animation.
    const bool allUnlocked = !skins || skins->IsFrimbleUnlockAllSkin();
    SetActive(unlockType1, !allUnlocked);
    SetActive(unlockType2, allUnlocked);
    if (!allUnlocked)
        RefreshUnlockType1(this).Forget();
    ReopenTopBar();
}

void GameSuccessForm::ReportCompleted() {
    const int level = LevelComponent::ShownLevel();
    if (SDKComponent* sdk = GameEntry::SDK.Get()) {
        sdk->MissionCompleted(IntExtension::ToLevelString(level));
        sdk->MissionCustom("关卡成功", SDKComponent::LevelParameters(level));
        CoinComponent* coins = GameEntry::Coin.Get();
        // A base of 0 means the level was finished without earning coins, and it is reported in
        // addition to the ordinary success.
        if (coins && coins->GetLevelBaseCoin() == 0)
            sdk->MissionCustom("关卡0分完成", SDKComponent::LevelParameters(level));
    }
    if (AdsComponent* ads = GameEntry::Ads.Get())
        ads->OpenInterstitialAd(
            {.Location = AdsPlacement::InterstitialLevelPassed, .Level = level, .Item = {}},
            &BaseForm::OnInterstitialAdCallback);
}

void GameSuccessForm::ReopenTopBar() {
    framework::UIComponent* ui = GameEntry::UI.Get();
    if (!ui)
        return;
    // An open top bar is closed first, so that the call below opens it anew after this form.
    if (auto* topBar = dynamic_cast<BaseForm*>(UIExtension::GetUIForm(*ui, UIFormId::ConstantForm)))
        topBar->Close(true);
    UIExtension::OpenUIForm(*ui, UIFormId::ConstantForm);
}

void GameSuccessForm::OnClose(bool isShutdown, const framework::ObjectRef& userData) {
    cts.Cancel();
    BaseForm::OnClose(isShutdown, userData);
}

void GameSuccessForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    BaseForm::OnUpdate(elapseSeconds, realElapseSeconds);
    engine::Transform* mark = multipleMark.Get();
    if (!mark)
        return;
    engine::Vector3 position = mark->localPosition();
    // The direction is set from the side the mark is on instead of being flipped. If a short frame
    // leaves the mark outside the bound after a long one, it keeps heading inward, where a flip
    // would send it out again. A speed of 0 stays 0.
    if (position.x > kMarkBound)
        markMoveSpeed = -std::fabs(markMoveSpeed);
    else if (position.x < -kMarkBound)
        markMoveSpeed = std::fabs(markMoveSpeed);
    position.x += markMoveSpeed * elapseSeconds;
    mark->set_localPosition(position);
    SetMultipleCount(MultipleOf(position.x));
}

bool GameSuccessForm::OnButtonClick(std::string_view handler) {
    if (handler == "OnGetMultipleCoinButtonClick")
        OnGetMultipleCoinButtonClick();
    else if (handler == "OnGetBaseCoinButtonClick")
        OnGetBaseCoinButtonClick();
    else if (handler == "PlaySuccessSound")
        PlaySuccessSound();
    else
        return false;
    return true;
}

void GameSuccessForm::OnGetMultipleCoinButtonClick() {
    // `isLeaving` is not set here but when the advert has been played to the end, so a failed
    // advert leaves both buttons usable.
    if (isLeaving)
        return;
    const int level = LevelComponent::ShownLevel();
    if (SDKComponent* sdk = GameEntry::SDK.Get())
        sdk->MissionCustom("货币翻倍", SDKComponent::LevelParameters(level));
    AdsComponent* ads = GameEntry::Ads.Get();
    if (!ads) {
        // Treated like an advert that failed to load: nothing is paid and the mark moves on.
        OnRewardAdResult(AdState::LoadFailed);
        return;
    }
    engine::WeakRef<GameSuccessForm> self(this);
    ads->OpenRewardAd({.Location = AdsPlacement::RewardDoubleCoin, .Level = level, .Item = {}},
                      [self](AdState adState) {
                          // The form may be gone when the advert ends, so the result is dropped if
                          // the weak reference is empty.
                          if (GameSuccessForm* form = self.Get())
                              form->OnRewardAdResult(adState);
                      });
}

void GameSuccessForm::OnRewardAdResult(AdState adState) {
    // A result that arrives after the player has left (or after another result took them on) is
    // not paid: the level must advance once.
    if (isLeaving || IsEnd())
        return;
    if (adState != AdState::PlayComplete) {
        // The player stays on the screen and may try again.
        markMoveSpeed = defaultMoveSpeed;
        return;
    }
    // With the speed at 0 the updates leave the mark, and so the multiple, where they are: the
    // label keeps showing the amount being paid.
    markMoveSpeed = 0;
    isLeaving = true;
    engine::Transform* start = multipleCoinButtonPos.Get();
    // The amount and position are worked out now and passed by value, for example 30 × 5 = 150, so
    // the task does not read them from the form later.
    GetCoinAndContinue(baseCoin * multipleCount, start ? start->position() : engine::Vector3{0, 0, 0})
        .Forget();
}

// Uses its arguments and the game's components but no member of the form, and takes no
// cancellation token, so the payment and the move to the next level do not depend on the form
// staying open.
engine::Task<void> GameSuccessForm::GetCoinAndContinue(int coin, engine::Vector3 startPos) {
    // The mask comes up before the waits, so that no button is tapped while the coins fly.
    OpenForm(UIFormId::InputMaskForm);
    if (framework::UIComponent* ui = GameEntry::UI.Get())
        OpenCoinFly(*ui, startPos, kCoinFlyCount);
    co_await engine::Delay(kCoinLandMilliseconds);
    if (CoinComponent* coins = GameEntry::Coin.Get())
        coins->AddCoin(coin);
    co_await engine::Delay(kCoinHoldMilliseconds);
    co_await engine::NextFrame();
    NextLevel::GoToNextLevel();
}

void GameSuccessForm::OnGetBaseCoinButtonClick() {
    if (isLeaving)
        return;
    // Set before leaving, so a second tap or a late advert result does not advance the level
    // again.
    isLeaving = true;
    if (SDKComponent* sdk = GameEntry::SDK.Get())
        sdk->MissionCustom("下一关", SDKComponent::LevelParameters(LevelComponent::ShownLevel()));
    OpenForm(UIFormId::InputMaskForm);
    NextLevel::GoToNextLevel();
}

void GameSuccessForm::OpenUnlockSkinForm() {
    // Hidden first: the reward form's own opening shows over an empty result screen. A reward form
    // that can not open gives the screen back (here, or through its failure event).
    CloseHideWhenOpenUnlockSkinForm();
    framework::UIComponent* ui = GameEntry::UI.Get();
    // The form passes itself as user data; the failure handler compares that pointer to recognise
    // its own request.
    if (!ui || !UIExtension::OpenUIForm(*ui, UIFormId::UnlockSkinForm, framework::ObjectRef(this)))
        ShowHideWhenOpenUnlockSkinForm();
}

// The handler captures `this`, so it has to be removed through `UnsubscribeEvent` before the form
// is destroyed.
void GameSuccessForm::SubscribeEvent() {
    if (framework::EventComponent* events = GameEntry::Event.Get())
        openFailureSubscription = events->Subscribe(
            framework::OpenUIFormFailureEventArgs::EventId(),
            [this](const framework::ObjectRef&, const framework::EventArgs& e) {
                const auto* failure = dynamic_cast<const framework::OpenUIFormFailureEventArgs*>(&e);
                // Failures of other forms reach this handler too; their user data is not this
                // form, so they are ignored.
                if (failure && failure->UserData().As<GameSuccessForm>() == this)
                    ShowHideWhenOpenUnlockSkinForm();
            });
}

void GameSuccessForm::UnsubscribeEvent() {
    framework::EventComponent* events = GameEntry::Event.Get();
    if (events && openFailureSubscription)
        events->Unsubscribe(framework::OpenUIFormFailureEventArgs::EventId(), openFailureSubscription);
    // Zero stands for no subscription, which makes a second call do nothing.
    openFailureSubscription = 0;
}

void GameSuccessForm::SetHiddenPartsAlpha(float alpha) {
    // Hidden parts take no touch either: a tap on an invisible button while the skin reward form
    // is still on its way would leave this form and let the reward form open over the menu.
    const bool shown = alpha > 0;
    for (const engine::WeakRef<engine::CanvasGroup>& group : hideWhenOpenUnlockSkinForm)
        if (engine::CanvasGroup* g = group.Get()) {
            g->set_alpha(alpha);
            g->interactable = shown;
            g->blocksRaycasts = shown;
        }
}

void GameSuccessForm::ShowHideWhenOpenUnlockSkinForm() {
    SetHiddenPartsAlpha(1);
}

void GameSuccessForm::CloseHideWhenOpenUnlockSkinForm() {
    SetHiddenPartsAlpha(0);
}

void GameSuccessForm::PlaySuccessSound() {
    if (framework::SoundComponent* sound = GameEntry::Sound.Get())
        SoundExtension::PlaySound(*sound, kSuccessSound);
}

void GameSuccessForm::SetPercentLabel(int percent) {
    SetText(unlockPercentTex, std::to_string(percent) + "%");
}

// Runs across many frames, so `self` is tested again after the waits before members are used. It
// goes from setting up the images, through sizing them, to filling the second one and its label,
// and last records the progress.
engine::Task<void> GameSuccessForm::RefreshUnlockType1(engine::WeakRef<GameSuccessForm> self) {
    SkinComponent* skins = GameEntry::Skin.Get();
    if (!skins)
        co_return;
    skins->RefreshFrimbleUnlockingIndex();
    // Kept as a float because steps of 0.8 would be lost in an integer; the label cuts off the
    // fraction.
    float percent = static_cast<float>(skins->GetFrimbleUnlockingPercent());
    if (SpriteAtlasComponent* atlas = GameEntry::SpriteAtlas.Get()) {
        if (engine::Image* img1 = self->unlockImg1.Get())
            atlas->SetSprite(*img1, skins->GetFrimbleUnlockingSprite2Name());
        if (engine::Image* img2 = self->unlockImg2.Get())
            atlas->SetSprite(*img2, skins->GetFrimbleUnlockingSprite1Name());
    }
    self->SetPercentLabel(static_cast<int>(percent));
    if (engine::Image* img2 = self->unlockImg2.Get())
        img2->set_fillAmount(percent * 0.01f);
    co_await engine::NextFrame();
    for (int i = 0; i < kSizeWaitFrames && self; ++i) {
        engine::Image* img1 = self->unlockImg1.Get();
        engine::Image* img2 = self->unlockImg2.Get();
        // A sprite may still be null after `SetSprite`, and the native size comes from the sprite,
        // so both are awaited. After 100 frames the animation goes on without resizing.
        if (img1 && img2 && img1->sprite && img2->sprite) {
            img1->SetNativeSize();
            img2->SetNativeSize();
            break;
        }
        co_await engine::NextFrame();
    }
    co_await engine::Delay(kSkinProgressHoldMilliseconds);
    if (!self)
        co_return;
    if (framework::SoundComponent* sound = GameEntry::Sound.Get())
        SoundExtension::PlaySound(*sound, kSkinProgressSound);
    // Fifty steps of 2 add 100 points, so the first level can fill an empty bar in one go; steps
    // of 0.8 add 40.
    const float step = LevelComponent::ShownLevel() == 1 ? 2.0f : 0.8f;
    for (int i = 0; i < kSkinProgressFrames; ++i) {
        percent += step;
        self->SetPercentLabel(static_cast<int>(percent));
        if (engine::Image* img2 = self->unlockImg2.Get())
            img2->set_fillAmount(percent * 0.01f);
        co_await engine::NextFrame();
        if (!self)
            co_return;
        // Starting from 70, the 38th step reaches about 100.4 and ends the loop early; the label
        // still reads 100%.
        if (percent >= 100.0f) {
            // A form already on its way to the next level offers nothing: the offer would open
            // over the menu of the next level, with no result screen under it.
            if (!self->IsLeaving())
                self->OpenUnlockSkinForm();
            break;
        }
    }
    // Reached both after the full run and after the early end. The call takes no amount, so a
    // changed `step` above alters the animation but not what is recorded.
    if (SkinComponent* skin = GameEntry::Skin.Get())
        skin->AddFrimbleUnlockingPercent();
    // Fifty additions of 0.8 can end a hair below the whole number: 39.9999 would be cut to 39,
    // and the added 0.1 makes it read 40.
    self->SetPercentLabel(static_cast<int>(percent + 0.1f));
}

}  // namespace frimble
