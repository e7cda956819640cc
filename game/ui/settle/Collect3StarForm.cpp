/*
 * Decides on opening whether a three-star offer makes sense, and otherwise moves straight on. The
 * earned count lives in a data node: a finished advert overwrites it with three, and OnClose then
 * has the star component record it, so the node must be written before the form closes. The
 * collect path, the close button and the skip all leave through OpenNextForm.
 */
#include "game/ui/settle/Collect3StarForm.h"

#include "engine/async/Async.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/core/Variable.h"
#include "framework/data/DataNodeComponent.h"
#include "framework/ui/UIComponent.h"
#include "game/progress/StarComponent.h"
#include "game/services/AdTypes.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"
#include "game/shell/ui/UIExtension.h"
#include "game/ui/FormParts.h"

namespace frimble {

namespace {

engine::CanvasGroup* GroupOf(engine::Transform* t) {
    return t ? t->gameObject().GetComponent<engine::CanvasGroup>() : nullptr;
}

}  // namespace

bool Collect3StarForm::IsCurrentLevelHaveBestStar() {
    const StarComponent* stars = GameEntry::Star.Get();
    return stars && stars->GetCurrentLevelStar() > 2;
}

void Collect3StarForm::OnOpen(const framework::ObjectRef& userData) {
    BaseForm::OnOpen(userData);
    cts = engine::CancellationTokenSource();
    // After a skip this form is already being replaced, so neither the stars nor the close button
    // are prepared.
    if (SkipJudge())
        return;
    InitStarCount();
    ShowClose(this).Forget();
}

void Collect3StarForm::OnClose(bool isShutdown, const framework::ObjectRef& userData) {
    // Runs on the skip path too, so a level passed without an offer still gets its stars recorded.
    if (StarComponent* stars = GameEntry::Star.Get())
        stars->SetCurrentLevelStarAndUpdateAllGroup();
    cts.Cancel();
    BaseForm::OnClose(isShutdown, userData);
}

bool Collect3StarForm::OnButtonClick(std::string_view handler) {
    if (handler == "OnCollectButtonClick")
        OnCollectButtonClick();
    else if (handler == "OnCloseButtonClick")
        OnCloseButtonClick();
    else
        return false;
    return true;
}

bool Collect3StarForm::SkipJudge() {
    // The offer needs a result other than three and a stored best below three. With 2 earned and 1
    // stored it is shown; with 1 earned and 3 stored it is skipped.
    if (StarComponent::GetShouldAddStarCount() != kBestStarCount && !IsCurrentLevelHaveBestStar())
        return false;
    OpenNextForm();
    return true;
}

void Collect3StarForm::InitStarCount() {
    const int earned = StarComponent::GetShouldAddStarCount();
    // With 2 earned, entries 0 and 1 are switched on and the rest off, which also clears what an
    // earlier opening left behind.
    for (size_t i = 0; i < starGroup.size(); ++i)
        FormParts::SetActive(starGroup[i], static_cast<int>(i) < earned);
}

void Collect3StarForm::OpenNextForm() {
    OpenInsteadOfThis(UIFormId::UnlockSkinForm);
}

void Collect3StarForm::OnCollectButtonClick() {
    FormParts::OpenRewardAd(*this, AdsPlacement::RewardThreeStars, &Collect3StarForm::OnCollectAdsCallback);
}

void Collect3StarForm::OnCollectAdsCallback(AdState adState) {
    // An advert that was not played to the end leaves the form open, so the player can try again
    // or close it.
    if (adState != AdState::PlayComplete)
        return;
    if (framework::DataNodeComponent* nodes = GameEntry::DataNode.Get())
        nodes->SetData<framework::VarInt32>(Constant::DataNode::CurrentLevelStarCount, kBestStarCount);
    OpenNextForm();
}

engine::Task<void> Collect3StarForm::ShowClose(engine::WeakRef<Collect3StarForm> self) {
    engine::Transform* close = self->closeTrans.Get();
    // Starting from alpha 0 keeps the button from flashing at full strength when it is switched on
    // for the fade.
    if (engine::CanvasGroup* group = GroupOf(close))
        group->set_alpha(0);
    if (close)
        close->gameObject().SetActive(false);
    co_await engine::Delay(kShowCloseMilliseconds, self->cts.Token());
    if (!self)
        co_return;
    // The pointer from before the wait may be stale, so it is fetched again from the weak
    // reference. Without a canvas group the button appears at once, with no fade.
    close = self->closeTrans.Get();
    if (!close)
        co_return;
    close->gameObject().SetActive(true);
    if (engine::CanvasGroup* group = GroupOf(close))
        FadeGroup(*group, 1.0f, kCloseFadeSeconds);
}

}  // namespace frimble
