/*
 * Draws one skin card from shared cell data and reports taps through delegates. SetData ties the
 * cell to a slot and listens to that slot's selection, so a later SetSelected on the data redraws
 * the card without the list's help. Both buttons go through Tapped, which runs the delegate before
 * the click sound. A cell can be given new data again and again, so it holds one listener at a
 * time and drops the old one before adding the next.
 */
#include "game/ui/SkinRowCellView.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationComponent.h"
#include "game/shell/GameEntry.h"
#include "game/shell/SpriteAtlasComponent.h"
#include "game/shell/sound/SoundExtension.h"
#include "game/ui/CommonButton.h"

namespace frimble {

namespace {

// The label of an owned skin, in the current language when the dictionary has it.
void SetLabel(engine::Text& text, const char* key) {
    framework::LocalizationComponent* localization = GameEntry::Localization.Get();
    if (localization && localization->HasRawString(key))
        text.text = localization->GetString(key);
    else
        text.text = key;
}

void SetPrice(engine::Text& text, int price) {
    // The inline sprite 0 is the coin.
    text.text = "<sprite=0> ";
    // A price of 300 gives "<sprite=0> 300".
    text.text += std::to_string(price);
}

}  // namespace

void SkinRowCellView::Awake() {
    if (CommonButton* button = selectButton.Get())
        button->m_OnClick.AddListener([this] { OnSelected(); });
    if (CommonButton* button = unlockButton.Get())
        button->m_OnClick.AddListener([this] { OnUnlock(); });
}

// The data is shared and can outlive the cell, while its listener captures this cell, so the
// listener has to go first.
void SkinRowCellView::OnDestroy() {
    Unlisten();
}

// Listener id 0 means that nothing is registered, so a second call in a row does nothing.
void SkinRowCellView::Unlisten() {
    if (data && selectedListener != 0)
        data->selectedSkinChanged.RemoveListener(selectedListener);
    selectedListener = 0;
}

// The object stays active: zero alpha hides it, and without raycast blocking it takes no taps.
void SkinRowCellView::SetVisible(bool visible) {
    engine::CanvasGroup& group = gameObject().GetOrAddComponent<engine::CanvasGroup>();
    group.set_alpha(visible ? 1.0f : 0.0f);
    group.blocksRaycasts = visible;
}

void SkinRowCellView::SetData(int tempIndex, const std::shared_ptr<SkinRowCellData>& tempData,
                              const SelectedSkinDelegate& tempSelectedSkinDel,
                              const UnlockSkinDelegate& tempUnlockSkinDel) {
    if (!tempData) {
        SetVisible(false);
        return;
    }
    SetVisible(true);
    selectedSkinDel = tempSelectedSkinDel;
    unlockSkinDel = tempUnlockSkinDel;
    // Has to run while `data` still points to the old object, since the listener id belongs to
    // that object's event.
    Unlisten();
    dataIndex = tempIndex;
    data = tempData;
    selectedListener =
        data->selectedSkinChanged.AddListener([this](bool selected) { SelectedChanged(selected); });
    RefreshForm();
}

void SkinRowCellView::RefreshForm() {
    if (engine::Transform* m = mask.Get())
        m->gameObject().SetActive(false);
    if (!data)
        return;
    SpriteAtlasComponent* atlas = GameEntry::SpriteAtlas.Get();
    const bool selected = data->Selected();
    if (engine::Text* t = text.Get()) {
        if (data->isUnlocked)
            SetLabel(*t, selected ? "SELECTED" : "USE");
        else
            SetPrice(*t, data->unlockCoin);
    }
    // The label needs no atlas and is already set by now; without the atlas the images keep their
    // present sprites.
    if (!atlas)
        return;
    // Being locked outranks being selected: a locked card gets "pifu3" either way, and the
    // selection only decides between the two owned cards.
    if (engine::Image* b = bg.Get())
        atlas->SetSprite(*b, !data->isUnlocked ? "pifu3" : selected ? "pifu1" : "pifu2");
    if (engine::Image* icon = skinIcon.Get())
        atlas->SetSprite(*icon, data->isUnlocked ? data->iconName1 : data->iconName2);
}

// The argument is not needed, because SetSelected stores the new value before it calls the
// listeners and RefreshForm reads it from the data.
void SkinRowCellView::SelectedChanged(bool) {
    RefreshForm();
}

void SkinRowCellView::Tapped(const SelectedSkinDelegate& delegate) {
    // The delegate is free to destroy this cell, so a weak reference taken beforehand tells
    // whether it still exists; if not, no click is played.
    engine::WeakRef<SkinRowCellView> self(this);
    if (delegate)
        delegate(this);
    if (!self)
        return;
    if (framework::SoundComponent* sound = GameEntry::Sound.Get())
        SoundExtension::PlayUISound(*sound, kClickSound);
}

void SkinRowCellView::OnSelected() {
    Tapped(selectedSkinDel);
}

void SkinRowCellView::OnUnlock() {
    Tapped(unlockSkinDel);
}

}  // namespace frimble
