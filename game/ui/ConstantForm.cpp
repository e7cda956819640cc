/*
 * Fills the top bar when it opens and afterwards redraws just the part that changed. A coin event
 * rewrites the coin text through SetCoin, and a switch click flips its setting and redraws its
 * icon. The level text is written at opening alone.
 */
#include "game/ui/ConstantForm.h"

#include <string>

#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/Variable.h"
#include "framework/data/DataNodeComponent.h"
#include "framework/event/EventComponent.h"
#include "game/progress/CoinComponent.h"
#include "game/run/LevelComponent.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"
#include "game/shell/events/CustomEventArgs.h"
#include "game/ui/SoundToggles.h"

namespace frimble {

void ConstantForm::OnOpen(const framework::ObjectRef& userData) {
    BaseForm::OnOpen(userData);
    SoundToggles::ShowVibration(vibrationImage.Get(), nullptr);
    SoundToggles::ShowSound(soundImage.Get(), nullptr);
    CoinComponent* coin = GameEntry::Coin.Get();
    // Without the coin component the bar shows 0, and without the level component below it shows
    // "LV.1".
    SetCoin(coin ? coin->GetAllCoin() : 0);
    LevelComponent* level = GameEntry::Level.Get();
    if (engine::Text* text = levelText.Get())
        text->text = "LV." + std::to_string(level ? level->ShowPlayerLevel() : 1);
    framework::DataNodeComponent* nodes = GameEntry::DataNode.Get();
    // Stored as a world position, so a reader of the node needs no reference to this form. If the
    // node component or the icon is absent, the node is left as it was.
    if (nodes && coinFlyEnd)
        nodes->SetData<framework::VarVector3>(Constant::DataNode::CoinFlyEndPos, coinFlyEnd->position());
}

void ConstantForm::SubscribeEvent() {
    if (framework::EventComponent* events = GameEntry::Event.Get()) {
        events->Subscribe(CustomEventArgs<int>::EventId(), this, &ConstantForm::OnCoinChanged);
        // Remembers that the subscription really took place, so UnsubscribeEvent does not try to
        // remove a handler that was never added.
        subscribed_ = true;
    }
}

void ConstantForm::UnsubscribeEvent() {
    framework::EventComponent* events = GameEntry::Event.Get();
    if (events && subscribed_)
        events->Unsubscribe(CustomEventArgs<int>::EventId(), this, &ConstantForm::OnCoinChanged);
    // Reset even when the event component is already gone, so the next opening starts from a true
    // state.
    subscribed_ = false;
}

void ConstantForm::OnCoinChanged(const framework::ObjectRef&, const framework::EventArgs& e) {
    const auto* custom = dynamic_cast<const CustomEventArgs<int>*>(&e);
    // Other int events can arrive under the same event id; the coin id picks out the wallet's.
    if (custom && custom->CustomId == CustomEventId::Coin)
        SetCoin(custom->Value);
}

void ConstantForm::SetCoin(int coin) {
    if (engine::Text* text = coinText.Get())
        text->text = std::to_string(coin);
}

void ConstantForm::OnVibrationButtonClick() {
    // The toggle comes first: the redraw is given no state, so it has to find the new setting
    // already in place.
    SoundToggles::ToggleVibration();
    SoundToggles::ShowVibration(vibrationImage.Get(), nullptr);
}

void ConstantForm::OnSoundButtonClick() {
    SoundToggles::ToggleSound();
    SoundToggles::ShowSound(soundImage.Get(), nullptr);
}

bool ConstantForm::OnButtonClick(std::string_view handler) {
    if (handler == "OnVibrationButtonClick")
        OnVibrationButtonClick();
    else if (handler == "OnSoundButtonClick")
        OnSoundButtonClick();
    else
        return false;
    return true;
}

}  // namespace frimble
