/*
 * Runs one skin offer per opening, from the themed frame and the delayed preview to the claim or
 * close that ends it. The skin component's target code decides the theme, the preview scale and
 * what closing does. The advert result, the free claim and the close of a top offer meet in
 * OnClaimCallback, which grants the skin; it and a skipped cone both finish in EndOffer. These
 * paths share the offerEnded flag and the opening counter, by which a click or a preview step can
 * tell that its offer is over.
 */
#include "game/ui/UnlockSkinForm.h"

#include <string>

#include "engine/async/Async.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/event/EventComponent.h"
#include "framework/ui/UIComponent.h"
#include "game/progress/SkinComponent.h"
#include "game/run/LevelComponent.h"
#include "game/services/AdsComponent.h"
#include "game/services/SDKComponent.h"
#include "game/shell/GameEntry.h"
#include "game/shell/SpriteAtlasComponent.h"
#include "game/shell/entity/EntityExtension.h"
#include "game/shell/events/CustomEventArgs.h"
#include "game/shell/sound/SoundExtension.h"
#include "game/shell/ui/UIExtension.h"
#include "game/ui/GameSuccessForm.h"
#include "game/ui/NextLevel.h"
#include "game/ui/SkinPreview.h"

namespace frimble {

namespace {

// Target codes: 10000 + a cone id, 20000 + a top id, 0 for none.
bool IsUpperTarget(int target) {
    // Code 20003 is a top and 10003 a cone; 0 passes neither test, so it gets no theme and no
    // preview.
    return target > 20000;
}
bool IsLowerTarget(int target) {
    return target > 10000 && target <= 20000;
}

constexpr const char* kUpperTheme[] = {"tk_b", "deng_b", "deng_b", "tai_b"};
constexpr const char* kLowerTheme[] = {"tk_y", "deng_y", "deng_y", "tai_y"};

int Target() {
    SkinComponent* skins = GameEntry::Skin.Get();
    return skins ? skins->GetFrimbleUnlockingIndex() : 0;
}

void SetActive(engine::Transform* t, bool active) {
    if (t)
        t->gameObject().SetActive(active);
}

void SendCustom(const std::string& name, const SDKComponent::Parameters& parameters) {
    if (SDKComponent* sdk = GameEntry::SDK.Get())
        sdk->MissionCustom(name, parameters);
}

}  // namespace

void UnlockSkinForm::OnOpen(const framework::ObjectRef& userData) {
    BaseForm::OnOpen(userData);
    currentUserData = userData;
    // The new number must be in place before ShowPreviewLater takes it, so that a wait left from
    // an earlier opening no longer matches.
    ++opening;
    offerEnded = false;
    previewEntityId = 0;
    ApplyTheme(Target());
    ShowButtons(LevelComponent::ShownLevel() <= 1);
    ShowPreviewLater(this, opening).Forget();
}

void UnlockSkinForm::OnClose(bool isShutdown, const framework::ObjectRef& userData) {
    // Covers a close that did not pass through EndOffer, so that a preview still waiting out its
    // delay gives up.
    offerEnded = true;
    BaseForm::OnClose(isShutdown, userData);
}

void UnlockSkinForm::ApplyTheme(int target) {
    const char* const* theme = IsUpperTarget(target)   ? kUpperTheme
                               : IsLowerTarget(target) ? kLowerTheme
                                                       : nullptr;
    SpriteAtlasComponent* atlas = GameEntry::SpriteAtlas.Get();
    if (!theme || !atlas)
        return;
    // Both bounds matter: the layout may list fewer than four pictures, and each theme table holds
    // just four names.
    for (size_t i = 0; i < changeImageGroup.size() && i < 4; ++i)
        if (engine::Image* image = changeImageGroup[i].Get())
            atlas->SetSprite(*image, theme[i]);
}

void UnlockSkinForm::ShowButtons(bool free) {
    if (engine::Transform* group = claimButtonGroup.Get()) {
        SetActive(group->childCount() > 0 ? group->GetChild(0) : nullptr, !free);
        SetActive(group->childCount() > 1 ? group->GetChild(1) : nullptr, free);
    }
    if (engine::Transform* close = closeButton.Get())
        if (auto* canvasGroup = close->gameObject().GetComponent<engine::CanvasGroup>()) {
            // The button's object stays active; zero alpha hides it, and the other two settings
            // keep it from taking touches.
            canvasGroup->set_alpha(free ? 0.0f : 1.0f);
            canvasGroup->blocksRaycasts = !free;
            canvasGroup->interactable = !free;
        }
}

engine::Task<void> UnlockSkinForm::ShowPreviewLater(engine::WeakRef<UnlockSkinForm> self, int opening) {
    if (framework::SoundComponent* sound = GameEntry::Sound.Get())
        SoundExtension::PlaySound(*sound, kOpenSound);
    co_await engine::Delay(kPreviewDelayMilliseconds);
    // An offer that ended in the meantime shows nothing: no one would hide the model.
    UnlockSkinForm* form = self.Get();
    // A form closed and reopened within the 200 ms has two waits running: the first holds number 1
    // while the form is at 2, so only the second can show a preview.
    if (!form || form->opening != opening || form->offerEnded)
        co_return;
    form->ShowPreview();
}

void UnlockSkinForm::ShowPreview() {
    SkinComponent* skins = GameEntry::Skin.Get();
    const int target = Target();
    if (!skins || (!IsUpperTarget(target) && !IsLowerTarget(target)))
        return;
    previewEntityId = SkinPreview::Show(createSkinPoint.Get(), skins->GetFrimbleUnlockingShowEntityId(),
                                        IsUpperTarget(target) ? kUpperPreviewScale : kLowerPreviewScale);
}

void UnlockSkinForm::OnClaimButtonClick() {
    if (offerEnded)
        return;
    const int level = LevelComponent::ShownLevel();
    // The advert can outlast the form, so the callback holds a weak reference and does nothing
    // once the form is gone.
    engine::WeakRef<UnlockSkinForm> self(this);
    auto callback = [self](AdState adState) {
        if (UnlockSkinForm* form = self.Get())
            form->OnClaimCallback(adState);
    };
    // Without an advert component the claim reports LoadFailed, which grants nothing and leaves
    // the offer open.
    if (AdsComponent* ads = GameEntry::Ads.Get())
        ads->OpenRewardAd({.Location = AdsPlacement::RewardSkinOffer, .Level = level, .Item = {}}, callback);
    else
        callback(AdState::LoadFailed);
    SendCustom("皮肤推荐_获取", SDKComponent::LevelParameters(level));
}

void UnlockSkinForm::OnClaimFreeButtonClick() {
    OnClaimCallback(AdState::PlayComplete);
}

void UnlockSkinForm::OnClaimCallback(AdState adState) {
    // A result other than PlayComplete leaves the offer open for another try, and the flag stops a
    // second grant.
    if (adState != AdState::PlayComplete || offerEnded)
        return;
    SkinComponent* skins = GameEntry::Skin.Get();
    if (skins) {
        // The unlock takes no id, so it has to run while the target is still the offered skin,
        // before the search moves it on.
        skins->UnlockFrimbleWithPercent();
        skins->FindNextFrimbleUnlockingObj();
    }
    EndOffer();
    SendCustom("皮肤获得", {{"Id", std::to_string(Target())}});
}

void UnlockSkinForm::OnCloseButtonClick() {
    if (offerEnded)
        return;
    SendCustom("皮肤推荐_放弃", SDKComponent::LevelParameters(LevelComponent::ShownLevel()));
    // Read before acting, as the search below moves it on: 20003 is granted through
    // OnClaimCallback, while 10003 is only passed over and the offer ended.
    const int target = Target();
    if (IsUpperTarget(target)) {
        OnClaimCallback(AdState::PlayComplete);
    } else if (IsLowerTarget(target)) {
        if (SkinComponent* skins = GameEntry::Skin.Get())
            skins->FindNextFrimbleUnlockingObj();
        EndOffer();
    }
}

void UnlockSkinForm::EndOffer() {
    // Set first, so that whatever Close and the event set off already finds the offer ended.
    offerEnded = true;
    Close();
    if (framework::EventComponent* events = GameEntry::Event.Get())
        events->Fire(this, CustomEventArgs<>::Create(CustomEventId::HideDisplay));
    // A preview still loading does not hear the event; it is hidden as soon as it appears.
    framework::EntityComponent* entities = GameEntry::Entity.Get();
    if (entities && previewEntityId != 0 && !entities->HasEntity(previewEntityId))
        EntityExtension::HideEntityAsync(*entities, previewEntityId).Forget();
    if (GameSuccessForm* success = currentUserData.As<GameSuccessForm>())
        success->ShowHideWhenOpenUnlockSkinForm();
}

void UnlockSkinForm::EnterNextLevel() {
    if (framework::UIComponent* ui = GameEntry::UI.Get())
        UIExtension::OpenUIForm(*ui, UIFormId::InputMaskForm);
    NextLevel::GoToNextLevel();
}

bool UnlockSkinForm::OnButtonClick(std::string_view handler) {
    if (handler == "OnClaimButtonClick")
        OnClaimButtonClick();
    else if (handler == "OnClaimFreeButtonClick")
        OnClaimFreeButtonClick();
    else if (handler == "OnCloseButtonClick")
        OnCloseButtonClick();
    else if (handler == "EnterNextLevel")
        EnterNextLevel();
    else
        return false;
    return true;
}

}  // namespace frimble
