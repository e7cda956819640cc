/*
 * Shows the lost-run screen, driven by one clock. Opening counts and reports the failure, then
 * shows the first step; each update adds game time, derives the step from the total and redraws
 * when it changes. The buttons do not depend on the countdown: revive goes through an advert whose
 * result comes back to `OnGetReviveButtonCallback`, and continue changes the scene.
 */
#include "game/ui/GameFailedForm.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/Variable.h"
#include "framework/data/DataNodeComponent.h"
#include "framework/ui/UIComponent.h"
#include "game/run/LevelComponent.h"
#include "game/run/SettleComponent.h"
#include "game/services/AdsComponent.h"
#include "game/services/SDKComponent.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"
#include "game/shell/sound/SoundExtension.h"
#include "game/shell/ui/UIExtension.h"

namespace frimble {

namespace {
// Whole steps in `seconds`, with a small allowance so that frames adding up to a whole step are not
// read as just short of it.
int StepsIn(float seconds) {
    // The allowance is a thousandth of a step: a quotient of 49.9995 becomes 50.0005 and reads as
    // 50, while 49.5 still reads as 49.
    return static_cast<int>(std::floor(seconds / GameFailedForm::kStepSeconds + 1e-3f));
}
}  // namespace

int GameFailedForm::CountdownStepAt(float seconds) {
    // Counts down from 199: after 1 s, 50 steps have passed and step 149 shows, a fill of 0.745
    // and the text 2. The clamp keeps a long frame from giving a negative step.
    return std::clamp(kCountdownSteps - 1 - StepsIn(seconds), 0, kCountdownSteps - 1);
}

void GameFailedForm::OnOpen(const framework::ObjectRef& userData) {
    BaseForm::OnOpen(userData);
    // Counted before `MissionFailed`, which reads the count to decide whether this is the first
    // failure.
    if (LevelComponent* levels = GameEntry::Level.Get())
        levels->AddLevelFailedCountDic();
    MissionFailed();
    countdownSeconds = 0;
    countingDown = true;
    // Drawn at once, so an instance that opens again does not keep the last step of its earlier
    // countdown on screen until the next update.
    ShowCountdownStep(CountdownStepAt(0));
}

void GameFailedForm::MissionFailed() {
    SDKComponent* sdk = GameEntry::SDK.Get();
    if (!sdk)
        return;
    const int level = LevelComponent::ShownLevel();
    sdk->MissionCustom("关卡失败", SDKComponent::LevelParameters(level));
    LevelComponent* levels = GameEntry::Level.Get();
    // The present failure is already in the count, so a first failure is tested against 1 and not
    // 0.
    if (levels && levels->GetLevelFailedCount(levels->ShowPlayerLevel()) <= 1)
        sdk->MissionCustom("关卡失败第一次", SDKComponent::LevelParameters(level));
}

void GameFailedForm::OnClose(bool isShutdown, const framework::ObjectRef& userData) {
    // Stops `OnUpdate` from advancing the countdown after the close.
    countingDown = false;
    BaseForm::OnClose(isShutdown, userData);
}

void GameFailedForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    BaseForm::OnUpdate(elapseSeconds, realElapseSeconds);
    if (!countingDown)
        return;
    // Adds the scaled `elapseSeconds`, not the real time, so the countdown follows the game speed.
    countdownSeconds += elapseSeconds;
    // Taken from the total, so a slow frame skips steps instead of lagging: a 0.1 s frame moves
    // the ring by five steps.
    const int step = CountdownStepAt(countdownSeconds);
    if (step != countdownStep)
        ShowCountdownStep(step);
    // The last step is shown for its own 0.02 s too; then the countdown is over.
    if (StepsIn(countdownSeconds) >= kCountdownSteps)
        countingDown = false;
}

void GameFailedForm::ShowCountdownStep(int step) {
    countdownStep = step;
    if (engine::Image* ring = countdownImage.Get())
        ring->set_fillAmount(static_cast<float>(step) * kFillPerStep);
    // Integer division: steps 199 to 150 read 3, and steps 49 to 0 read 0.
    if (engine::Text* seconds = countdownText.Get())
        seconds->text = std::to_string(step / kStepsPerSecond);
}

bool GameFailedForm::OnButtonClick(std::string_view handler) {
    if (handler == "OnContinueButtonClick")
        OnContinueButtonClick();
    else if (handler == "OnReviveButtonClick")
        OnReviveButtonClick();
    else if (handler == "PlayFailedSound")
        PlayFailedSound();
    else
        return false;
    return true;
}

void GameFailedForm::OnContinueButtonClick() {
    // Through the menu back into the main scene; the level is not advanced, so it is played again.
    if (framework::DataNodeComponent* nodes = GameEntry::DataNode.Get())
        nodes->SetData<framework::VarBoolean>(Constant::DataNode::SkipMenuScene, true);
    SettleComponent::ChangeGameToMenuFromMain();
}

void GameFailedForm::OnReviveButtonClick() {
    AdsComponent* ads = GameEntry::Ads.Get();
    if (!ads) {
        // A missing advert component takes the same path as a failed advert: the callback returns
        // and the form stays open.
        OnGetReviveButtonCallback(AdState::LoadFailed);
        return;
    }
    const int level = LevelComponent::ShownLevel();
    engine::WeakRef<GameFailedForm> self(this);
    ads->OpenRewardAd({.Location = AdsPlacement::RewardRevive, .Level = level, .Item = {}},
                      [self](AdState adState) {
                          // The advert may outlast the form, so the callback goes through a weak
                          // reference and not `this`.
                          if (GameFailedForm* form = self.Get())
                              form->OnGetReviveButtonCallback(adState);
                      });
}

void GameFailedForm::OnGetReviveButtonCallback(AdState adState) {
    // A result that arrives once the form has closed (the player went on) changes nothing.
    if (adState != AdState::PlayComplete || IsEnd())
        return;
    Close();
    // The cast gives null when no mask form is found, and then just this form closes.
    if (framework::UIComponent* ui = GameEntry::UI.Get())
        if (auto* mask = dynamic_cast<BaseForm*>(UIExtension::GetUIForm(*ui, UIFormId::InputMaskForm)))
            mask->Close();
}

void GameFailedForm::PlayFailedSound() {
    if (framework::SoundComponent* sound = GameEntry::Sound.Get())
        SoundExtension::PlaySound(*sound, kFailedSound);
}

}  // namespace frimble
