/*
 * Runs the end-of-level screen: OnOpen saves the next level, fills the texts and starts
 * ShowAllForm, a timed sequence that reveals stars and then buttons. Back, next and retry meet in
 * Leave, which uses isLeaving to act once per opening and hands over to the settle component. The
 * prize button stays outside that path, because the lucky draw opens on top and this form remains.
 * Closing cancels the token that the sequence waits on.
 */
#include "game/ui/settle/GameSettleForm.h"

#include <algorithm>
#include <string>

#include "engine/async/Async.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "framework/core/Variable.h"
#include "framework/data/DataNodeComponent.h"
#include "framework/ui/UIComponent.h"
#include "game/progress/StarComponent.h"
#include "game/run/LevelComponent.h"
#include "game/run/SettleComponent.h"
#include "game/services/AdsComponent.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"
#include "game/shell/VibrationComponent.h"
#include "game/shell/sound/SoundExtension.h"
#include "game/shell/ui/UIExtension.h"
#include "game/ui/FormParts.h"
#include "game/ui/StarTotalText.h"

namespace frimble {

namespace {

using FormParts::SetActive;

void ShowButton(const engine::WeakRef<engine::Transform>& trans) {
    FormParts::PopIn(trans.Get(), GameSettleForm::kShowButtonSeconds);
}

// Opens a form on top and leaves this one as it is.
void OpenForm(UIFormId id) {
    if (framework::UIComponent* ui = GameEntry::UI.Get())
        UIExtension::OpenUIForm(*ui, id);
}

}  // namespace

int GameSettleForm::GetStarCount() {
    return StarComponent::GetShouldAddStarCount();
}

void GameSettleForm::OnOpen(const framework::ObjectRef& userData) {
    BaseForm::OnOpen(userData);
    cts = engine::CancellationTokenSource();
    // An earlier opening that ended in Leave has left this true, which would make the buttons
    // dead.
    isLeaving = false;
    // The buttons start hidden and come back one at a time from ShowAllForm.
    for (const auto* button : {&prizeTrans, &nextLevelTrans, &retryTrans})
        SetActive(*button, false);
    InitLevel();
    InitStar();
    ShowAllForm(this).Forget();
}

void GameSettleForm::OnClose(bool isShutdown, const framework::ObjectRef& userData) {
    cts.Cancel();
    BaseForm::OnClose(isShutdown, userData);
}

void GameSettleForm::InitLevel() {
    LevelComponent* levels = GameEntry::Level.Get();
    // This saves the next level, while AddLevel waits for Leave, so a retry does not move the
    // player on.
    if (levels)
        levels->SaveNextLevel();
    if (engine::Text* text = levelText.Get())
        text->text = std::to_string(LevelComponent::ShownLevel());
}

void GameSettleForm::InitStar() {
    if (engine::Text* text = starText.Get())
        text->text = StarTotalText();
}

void GameSettleForm::OpenForcePrizeForm() {
    const LevelComponent* levels = GameEntry::Level.Get();
    framework::DataNodeComponent* nodes = GameEntry::DataNode.Get();
    // An unset node reads as false, so the prompt stays away unless the first completion was
    // recorded.
    if (levels && levels->IsForceLuckyDrawLevel() && nodes &&
        nodes->GetDataValue<framework::VarBoolean>(Constant::DataNode::FirstCompleteCurrentLevel, false))
        OpenForm(UIFormId::ForceLuckyDrawForm);
}

// With three stars they appear at 50, 400 and 750 ms, the prize button at 1450, next level at 2200
// and retry at 2350. With none the prize button comes at 400 ms, because the pause after the stars
// still applies.
engine::Task<void> GameSettleForm::ShowAllForm(engine::WeakRef<GameSettleForm> self) {
    const engine::CancellationToken token = self->cts.Token();
    for (const engine::WeakRef<engine::Transform>& star : self->starGroup)
        SetActive(star, false);
    co_await engine::Delay(kFirstStarDelayMilliseconds, token);
    // A negative count is raised to 0 before the cast, since as a size_t it would become huge; the
    // upper bound keeps the index inside starGroup.
    const size_t shown = std::min(static_cast<size_t>(std::max(0, GetStarCount())), self->starGroup.size());
    for (size_t i = 0; i < shown; ++i) {
        if (!self)
            co_return;
        SetActive(self->starGroup[i], true);
        if (framework::SoundComponent* sound = GameEntry::Sound.Get())
            SoundExtension::PlaySound(*sound, kStarSound);
        if (VibrationComponent* vibration = GameEntry::Vibration.Get())
            vibration->PlayVibration(sdk::HapticType::LightImpact);
        co_await engine::Delay(kStarStepMilliseconds, token);
    }
    co_await engine::Delay(kAfterStarsMilliseconds, token);
    if (!self)
        co_return;
    // Comes before the prize button is shown, so on a qualifying level the prompt opens first.
    self->OpenForcePrizeForm();
    ShowButton(self->prizeTrans);
    co_await engine::Delay(kNextLevelButtonDelayMilliseconds, token);
    if (!self)
        co_return;
    ShowButton(self->nextLevelTrans);
    co_await engine::Delay(kRetryButtonDelayMilliseconds, token);
    if (self)
        ShowButton(self->retryTrans);
}

bool GameSettleForm::OnButtonClick(std::string_view handler) {
    if (handler == "OnBackButtonClick")
        OnBackButtonClick();
    else if (handler == "OnNextLevelButtonClick")
        OnNextLevelButtonClick();
    else if (handler == "OnRetryButtonClick")
        OnRetryButtonClick();
    else if (handler == "OnPrizeButtonClick")
        OnPrizeButtonClick();
    else
        return false;
    return true;
}

// Back passes (true, false), next (true, true) and retry (false, true). The level and the
// SkipMenuScene node are both set before the scene change is requested, so whatever runs after it
// finds them in place.
bool GameSettleForm::Leave(bool nextLevel, bool skipMenu) {
    // A second tap before the scene changes must not pass a second level.
    if (isLeaving)
        return false;
    isLeaving = true;
    if (nextLevel)
        if (LevelComponent* levels = GameEntry::Level.Get())
            levels->AddLevel();
    if (framework::DataNodeComponent* nodes = GameEntry::DataNode.Get())
        nodes->SetData<framework::VarBoolean>(Constant::DataNode::SkipMenuScene, skipMenu);
    SettleComponent::ChangeGameToMenuFromEnd();
    return true;
}

void GameSettleForm::OnBackButtonClick() {
    Leave(true, false);
}

void GameSettleForm::OnNextLevelButtonClick() {
    // Leave checks the flag as well, but it runs after the advert call, so without this test a
    // second tap would ask for another interstitial.
    if (isLeaving)
        return;
    if (AdsComponent* ads = GameEntry::Ads.Get())
        ads->OpenInterstitialAd({.Location = AdsPlacement::InterstitialNextLevel,
                                 .Level = LevelComponent::ShownLevel(),
                                 .Item = {}},
                                &BaseForm::OnInterstitialAdCallback);
    // Does not wait for the advert's callback, so leaving does not depend on whether an advert was
    // shown. The level number for the advert was read before AddLevel runs in here.
    Leave(true, true);
}

void GameSettleForm::OnRetryButtonClick() {
    // The same early test as for next level, for the same reason: the advert request precedes
    // Leave.
    if (isLeaving)
        return;
    if (AdsComponent* ads = GameEntry::Ads.Get())
        ads->OpenInterstitialAd(
            {.Location = AdsPlacement::InterstitialReplay, .Level = LevelComponent::ShownLevel(), .Item = {}},
            &BaseForm::OnInterstitialAdCallback);
    Leave(false, true);
}

void GameSettleForm::OnPrizeButtonClick() {
    FormParts::OpenRewardAd(*this, AdsPlacement::RewardPrizeWheel, &GameSettleForm::OnPrizeAdsCallback);
}

void GameSettleForm::OnPrizeAdsCallback(AdState adState) {
    // isLeaving is not touched, so the other buttons still work once the draw is closed.
    if (adState == AdState::PlayComplete)
        OpenForm(UIFormId::LuckyDrawForm);
}

}  // namespace frimble
