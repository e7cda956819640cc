/*
 * Keeps the theme pictures, the skin grid and the preview in step with one piece of state,
 * buttonState, which says whose skins are on show. A tab click enters through OnButtonClick and
 * reaches SwitchTab, which stores the new tab first because the refreshes after it read
 * buttonState. A skin choice stores the worn index and replaces the preview. The preview's entity
 * id is kept in oldSkinEntityId, so that the next preview or the close button can hide it.
 */
#include "game/ui/ChooseSkinForm.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/event/EventComponent.h"
#include "game/progress/CoinComponent.h"
#include "game/progress/SkinComponent.h"
#include "game/shell/GameEntry.h"
#include "game/shell/SpriteAtlasComponent.h"
#include "game/shell/entity/EntityExtension.h"
#include "game/shell/events/CustomEventArgs.h"
#include "game/ui/SkinPreview.h"
#include "game/ui/SkinScrollerController.h"

namespace frimble {

namespace {

// Entry i is the sprite for changeImageGroup[i], so both tables must keep the order of that list.
// Entries 1 and 2 are equal because the two ray bursts share a sprite.
constexpr const char* kLowerTheme[] = {"bg_y", "deng_y", "deng_y", "tai_y", "k_y"};
constexpr const char* kUpperTheme[] = {"bg_b", "deng_b", "deng_b", "tai_b", "k_b"};

// Id 0 stands for "no preview" and is skipped. The hide is started and not awaited, so the caller
// goes on before it has finished.
void HideSkinModel(int id) {
    if (id == 0)
        return;
    if (framework::EntityComponent* entities = GameEntry::Entity.Get())
        EntityExtension::HideEntityAsync(*entities, id).Forget();
}

}  // namespace

void ChooseSkinForm::OnOpen(const framework::ObjectRef& userData) {
    BaseForm::OnOpen(userData);
    buttonState = ButtonState::Lower;
    // Cleared before RefreshSkin: ShowSkinModel hides the id it finds here, and the close button
    // leaves the last one in place.
    oldSkinEntityId = 0;
    UpdateCoin();
    UpdateScroller();
    RefreshSkin();
}

void ChooseSkinForm::InitField() {
    buttonState = ButtonState::Lower;
    oldSkinEntityId = 0;
}

void ChooseSkinForm::UpdateCoin() {
    if (CoinComponent* coins = GameEntry::Coin.Get())
        UpdateCoin(coins->allCoin);
}

void ChooseSkinForm::UpdateCoin(int value) {
    if (engine::Text* text = coinText.Get())
        text->text = std::to_string(value);
}

void ChooseSkinForm::UpdateScroller() {
    if (SkinScrollerController* controller = scrollerController.Get())
        controller->UpdateData(buttonState);
}

void ChooseSkinForm::RefreshSkin() {
    SkinComponent* skins = GameEntry::Skin.Get();
    if (!skins)
        return;
    if (buttonState == ButtonState::Upper)
        ShowSkinModel(skins->GetFrimbleUpperShowEntityId(skins->GetFrimbleUpperCurrentIndex()));
    else
        ShowSkinModel(skins->GetFrimbleLowerShowEntityId(skins->GetFrimbleLowerCurrentIndex()));
}

void ChooseSkinForm::ShowSkinModel(int entityId) {
    // The old id must be used before the next line overwrites it. The id that Show returns is the
    // one to hide later, so that is stored and not entityId.
    HideSkinModel(oldSkinEntityId);
    oldSkinEntityId = SkinPreview::Show(createSkinPoint.Get(), entityId, kPreviewScale);
}

// `id` is both the index stored as worn and the key to the preview's entity. Neither ownership nor
// range is tested here.
void ChooseSkinForm::ChooseSkin(int id) {
    SkinComponent* skins = GameEntry::Skin.Get();
    if (!skins)
        return;
    if (buttonState == ButtonState::Upper) {
        // Choosing the worn skin again stops here, which spares hiding and showing the same model.
        // With 2 worn, a tap on 2 does nothing, while a tap on 5 stores 5 and swaps the preview.
        if (id == skins->GetFrimbleUpperCurrentIndex())
            return;
        skins->SetFrimbleUpperCurrentIndex(id);
        ShowSkinModel(skins->GetFrimbleUpperShowEntityId(id));
    } else {
        if (id == skins->GetFrimbleLowerCurrentIndex())
            return;
        skins->SetFrimbleLowerCurrentIndex(id);
        ShowSkinModel(skins->GetFrimbleLowerShowEntityId(id));
    }
}

void ChooseSkinForm::OnChooseSkinButtonClick(int id) {
    ChooseSkin(id);
}

void ChooseSkinForm::SwitchTab(ButtonState state) {
    // A click on the open tab must not reload the grid or replace the preview.
    if (buttonState == state)
        return;
    buttonState = state;
    UpdateTheme();
    UpdateScroller();
    RefreshSkin();
}

void ChooseSkinForm::OnLowerButtonClick() {
    SwitchTab(ButtonState::Lower);
}

void ChooseSkinForm::OnUpperButtonClick() {
    SwitchTab(ButtonState::Upper);
}

void ChooseSkinForm::UpdateTheme() {
    SpriteAtlasComponent* atlas = GameEntry::SpriteAtlas.Get();
    // None has no theme of its own; without this test the choice below would give it the lower
    // one.
    if (!atlas || buttonState == ButtonState::None)
        return;
    const char* const* theme = buttonState == ButtonState::Upper ? kUpperTheme : kLowerTheme;
    // The 5 is the length of both theme tables, which the plain pointer no longer carries. A
    // shorter image list is themed as far as it goes.
    for (size_t i = 0; i < changeImageGroup.size() && i < 5; ++i)
        if (engine::Image* image = changeImageGroup[i].Get())
            atlas->SetSprite(*image, theme[i]);
}

void ChooseSkinForm::OnCloseButtonClick() {
    // Called once at the close and not at each choice, so trying on several skins leads to one
    // update with the final pair.
    if (SkinComponent* skins = GameEntry::Skin.Get())
        skins->UpdateSkin();
    HideSkinModel(oldSkinEntityId);
    Close();
}

void ChooseSkinForm::SubscribeEvent() {
    BaseForm::SubscribeEvent();
    if (framework::EventComponent* events = GameEntry::Event.Get())
        events->Subscribe(CustomEventArgs<int>::EventId(), this, &ChooseSkinForm::OnCoinChange);
}

void ChooseSkinForm::UnsubscribeEvent() {
    BaseForm::UnsubscribeEvent();
    if (framework::EventComponent* events = GameEntry::Event.Get())
        events->Unsubscribe(CustomEventArgs<int>::EventId(), this, &ChooseSkinForm::OnCoinChange);
}

void ChooseSkinForm::OnCoinChange(const framework::ObjectRef&, const framework::EventArgs& e) {
    // The subscription is to the event type for int values, which can carry other things than
    // coins. CustomId tells them apart, so another int never lands in the coin text.
    const auto* coin = dynamic_cast<const CustomEventArgs<int>*>(&e);
    if (coin && coin->CustomId == CustomEventId::Coin)
        UpdateCoin(coin->Value);
}

// False tells the caller that the name is not bound here; CommonButton then logs a warning.
bool ChooseSkinForm::OnButtonClick(std::string_view handler) {
    if (handler == "OnCloseButtonClick")
        OnCloseButtonClick();
    else if (handler == "OnLowerButtonClick")
        OnLowerButtonClick();
    else if (handler == "OnUpperButtonClick")
        OnUpperButtonClick();
    else
        return false;
    return true;
}

}  // namespace frimble
