/*
 * Reports and counts the start of a run, then waits for one of two exits. Both exits write the
 * skip-menu flag to the data node and then ask for the scene change; restart also reports itself
 * and requests an interstitial advert. The flag is the one the lost-run screen sets, so each exit
 * has to write its own value.
 */
#include "game/ui/GameMainForm.h"

#include "framework/core/Variable.h"
#include "framework/data/DataNodeComponent.h"
#include "game/run/LevelComponent.h"
#include "game/run/SettleComponent.h"
#include "game/services/AdsComponent.h"
#include "game/services/SDKComponent.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"
#include "game/shell/extensions/IntExtension.h"

namespace frimble {

namespace {
void SetSkipMenu(bool skip) {
    // Without a data node component the flag is left unset and the exit goes on.
    if (framework::DataNodeComponent* nodes = GameEntry::DataNode.Get())
        nodes->SetData<framework::VarBoolean>(Constant::DataNode::SkipMenuScene, skip);
}
}  // namespace

void GameMainForm::OnOpen(const framework::ObjectRef& userData) {
    BaseForm::OnOpen(userData);
    cts = engine::CancellationTokenSource();
    const int level = LevelComponent::ShownLevel();
    SDKComponent* sdk = GameEntry::SDK.Get();
    if (sdk)
        sdk->MissionBegin(IntExtension::ToLevelString(level));
    LevelComponent* levels = GameEntry::Level.Get();
    // Counted outside the analytics checks, so starts are recorded even when there is no SDK
    // component.
    if (levels)
        levels->AddLevelStartCountDic();
    if (!sdk)
        return;
    sdk->MissionCustom("关卡开始", SDKComponent::LevelParameters(level));
    // Read after `AddLevelStartCountDic`, so this start is included and the first one is tested
    // against 1 and not 0.
    if (levels && levels->GetLevelStartCount(level) <= 1)
        sdk->MissionCustom("关卡开始第一次", SDKComponent::LevelParameters(level));
}

void GameMainForm::OnClose(bool isShutdown, const framework::ObjectRef& userData) {
    cts.Cancel();
    BaseForm::OnClose(isShutdown, userData);
}

bool GameMainForm::OnButtonClick(std::string_view handler) {
    if (handler == "OnRestartButtonClick")
        OnRestartButtonClick();
    else if (handler == "OnQuitButtonClick")
        OnQuitButtonClick();
    else
        return false;
    return true;
}

void GameMainForm::OnRestartButtonClick() {
    // Written before the scene change is asked for, so the value is in place when the menu is
    // reached.
    SetSkipMenu(true);
    SettleComponent::ChangeGameToMenuFromMain();
    const int level = LevelComponent::ShownLevel();
    if (SDKComponent* sdk = GameEntry::SDK.Get())
        sdk->MissionCustom("LevelFailedWithRefresh", {{"Level", SDKComponent::PadNumber(level, 4)}});
    // The advert is requested after the scene change and gets a static callback without a form
    // pointer, so its result does not need this form to exist.
    if (AdsComponent* ads = GameEntry::Ads.Get())
        ads->OpenInterstitialAd({.Location = AdsPlacement::InterstitialRefresh, .Level = level, .Item = {}},
                                &BaseForm::OnInterstitialAdCallback);
}

void GameMainForm::OnQuitButtonClick() {
    // Written explicitly, since a true left by a restart or by the lost-run screen would otherwise
    // still be in the node.
    SetSkipMenu(false);
    SettleComponent::ChangeGameToMenuFromMain();
}

}  // namespace frimble
