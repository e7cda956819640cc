/*
 * Connects the settings panel's buttons to the shared switches and redraws the matching images
 * after each press. Opening the form draws vibration, sound and music from their current state,
 * and OnButtonClick turns a handler name into a call of the matching method. The form keeps no
 * switch state of its own: a press flips the state held elsewhere, then reads it back to choose
 * the sprites. The language press instead stores a setting and requests a restart.
 */
#include "game/ui/SettingsForm.h"

#include "framework/core/Language.h"
#include "framework/data/SettingComponent.h"
#include "framework/localization/LocalizationComponent.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameRestart.h"
#include "game/ui/SoundToggles.h"

namespace frimble {

void SettingsForm::OnOpen(const framework::ObjectRef& userData) {
    BaseForm::OnOpen(userData);
    InitComponent();
    SoundToggles::ShowMusic(musicIconImage.Get(), musicBgImage.Get());
}

void SettingsForm::InitComponent() {
    SoundToggles::ShowVibration(vibrationIconImage.Get(), vibrationBgImage.Get());
    SoundToggles::ShowSound(soundIconImage.Get(), soundBgImage.Get());
}

void SettingsForm::OnCloseButtonClick() {
    Close(true);
}

void SettingsForm::OnVibrationButtonClick() {
    SoundToggles::ToggleVibration();
    SoundToggles::ShowVibration(vibrationIconImage.Get(), vibrationBgImage.Get());
}

void SettingsForm::OnMusicButtonClick() {
    SoundToggles::ToggleMusic();
    SoundToggles::ShowMusic(musicIconImage.Get(), musicBgImage.Get());
}

void SettingsForm::OnSoundButtonClick() {
    SoundToggles::ToggleSound();
    SoundToggles::ShowSound(soundIconImage.Get(), soundBgImage.Get());
}

void SettingsForm::OnLanguageButtonClick() {
    framework::LocalizationComponent* localization = GameEntry::Localization.Get();
    framework::SettingComponent* setting = GameEntry::Setting.Get();
    if (!localization || !setting)
        return;
    // A current language that is neither of the two also leads to Simplified Chinese.
    const framework::Language next = localization->GetLanguage() == framework::Language::ChineseSimplified
                                         ? framework::Language::English
                                         : framework::Language::ChineseSimplified;
    setting->SetString(Constant::Setting::Language, std::string(framework::LanguageName(next)));
    // Saved before the restart is requested, so that the new choice is already stored when the
    // game starts again.
    setting->Save();
    GameRestart::Request();
}

// True means that the name was recognised, even when the called method had nothing to do, such as
// a language press without its components.
bool SettingsForm::OnButtonClick(std::string_view handler) {
    if (handler == "OnCloseButtonClick")
        OnCloseButtonClick();
    else if (handler == "OnVibrationButtonClick")
        OnVibrationButtonClick();
    else if (handler == "OnMusicButtonClick")
        OnMusicButtonClick();
    else if (handler == "OnSoundButtonClick")
        OnSoundButtonClick();
    else if (handler == "OnLanguageButtonClick")
        OnLanguageButtonClick();
    else
        return false;
    return true;
}

}  // namespace frimble
