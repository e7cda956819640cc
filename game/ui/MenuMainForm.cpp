/*
 * Runs the tap-to-start layer: opening rearms the start, then either a touch polled in the update
 * or the start button begins the run, and one flag shared by both paths lets only the first
 * through. Starting fires the start event, opens the main game form and then closes this one.
 * Whether music plays is kept in a data node, not in the form, so a later opening does not start
 * it again.
 */
#include "game/ui/MenuMainForm.h"

#include "framework/core/Variable.h"
#include "framework/data/DataNodeComponent.h"
#include "framework/event/EventComponent.h"
#include "framework/ui/UIComponent.h"
#include "game/run/InputComponent.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"
#include "game/shell/events/GameStartEventArgs.h"
#include "game/shell/sound/SoundExtension.h"
#include "game/shell/ui/UIExtension.h"
#include "game/ui/SplashComponent.h"

namespace frimble {

void MenuMainForm::OnOpen(const framework::ObjectRef& userData) {
    BaseForm::OnOpen(userData);
    // If the same object is opened again, the flag is still true from its last start; without this
    // reset each tap would be ignored.
    isIgnoreStart = false;
    if (SplashComponent* splash = SplashComponent::Instance())
        splash->Hide();
    PlayMusic();
}

void MenuMainForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    BaseForm::OnUpdate(elapseSeconds, realElapseSeconds);
    InputComponent* input = GameEntry::Input.Get();
    if (input && input->TouchEnter())
        OnStartButtonClick();
}

bool MenuMainForm::OnButtonClick(std::string_view handler) {
    if (handler == "OnStartButtonClick")
        OnStartButtonClick();
    else if (handler == "OnChooseSkinButtonClick")
        OnChooseSkinButtonClick();
    else if (handler == "OnSettingButtonClick")
        OnSettingButtonClick();
    else if (handler == "PlayMusic")
        PlayMusic();
    else
        return false;
    return true;
}

void MenuMainForm::OnStartButtonClick() {
    if (isIgnoreStart)
        return;
    // Set before the event is fired, so a second tap, or a handler that leads back here, stops at
    // the check above.
    isIgnoreStart = true;
    if (framework::EventComponent* events = GameEntry::Event.Get())
        events->Fire(framework::ObjectRef(this), GameStartEventArgs::Create());
    if (framework::UIComponent* ui = GameEntry::UI.Get())
        UIExtension::OpenUIForm(*ui, UIFormId::GameMainForm);
    Close();
}

void MenuMainForm::OnChooseSkinButtonClick() {
    if (framework::UIComponent* ui = GameEntry::UI.Get())
        UIExtension::OpenUIForm(*ui, UIFormId::ChooseSkinForm);
}

void MenuMainForm::OnSettingButtonClick() {
    if (framework::UIComponent* ui = GameEntry::UI.Get())
        UIExtension::OpenUIForm(*ui, UIFormId::SettingsForm);
}

void MenuMainForm::PlayMusic() {
    framework::DataNodeComponent* nodes = GameEntry::DataNode.Get();
    // The default is false, so a node not yet written lets the music start.
    if (nodes && nodes->GetDataValue<framework::VarBoolean>(Constant::DataNode::IsPlayingMusic, false))
        return;
    if (framework::SoundComponent* sound = GameEntry::Sound.Get())
        SoundExtension::PlayMusic(*sound, 1);
    if (nodes)
        nodes->SetData<framework::VarBoolean>(Constant::DataNode::IsPlayingMusic, true);
}

}  // namespace frimble
