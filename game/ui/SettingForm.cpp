/*
 * Ties toggles and sliders to the sound groups and to a pending language choice. Listeners are
 * attached once at init; each opening then reads mute, volume and language back into the controls.
 * Sound changes are passed on as soon as a control reports them, while a chosen language is only
 * held in a member until submit compares it with the current one. The update does no more than
 * animate the restart hint while that is active.
 */
#include "game/ui/SettingForm.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "framework/base/BaseComponent.h"
#include "framework/data/SettingComponent.h"
#include "framework/localization/LocalizationComponent.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"
#include "game/shell/sound/SoundExtension.h"

namespace frimble {

namespace {

// The switch means "heard", so it is inverted for the mute call: isOn true becomes Mute(false).
// The slider shows only while the group is heard. A null slider or a missing sound component skips
// its own step and leaves the other working.
void MuteGroup(const char* group, bool isOn, engine::Slider* slider) {
    if (framework::SoundComponent* sound = GameEntry::Sound.Get())
        SoundExtension::Mute(*sound, group, !isOn);
    if (slider)
        slider->gameObject().SetActive(isOn);
}

void SetGroupVolume(const char* group, float volume) {
    if (framework::SoundComponent* sound = GameEntry::Sound.Get())
        SoundExtension::SetVolume(*sound, group, volume);
}

}  // namespace

// Without the localization component the result is Unspecified, for which the opening marks no
// toggle.
framework::Language SettingForm::CurrentLanguage() {
    const framework::LocalizationComponent* localization = GameEntry::Localization.Get();
    return localization ? localization->GetLanguage() : framework::Language::Unspecified;
}

void SettingForm::OnInit(const framework::ObjectRef& userData) {
    BaseForm::OnInit(userData);
    // The listeners copy this weak reference and resolve it on each call, so a listener that
    // outlives the form does nothing.
    engine::WeakRef<SettingForm> self(this);
    // Taking the handler as a member pointer lets one helper wire the mute and the language
    // toggles alike; an unassigned control is skipped. The listener must copy self and handler,
    // because these locals are gone by the time the event fires.
    auto onToggle = [&](const engine::WeakRef<engine::Toggle>& toggle, void (SettingForm::*handler)(bool)) {
        if (engine::Toggle* t = toggle.Get())
            t->onValueChanged.AddListener([self, handler](bool isOn) {
                if (SettingForm* form = self.Get())
                    (form->*handler)(isOn);
            });
    };
    auto onSlider = [&](const engine::WeakRef<engine::Slider>& slider, void (SettingForm::*handler)(float)) {
        if (engine::Slider* s = slider.Get())
            s->onValueChanged.AddListener([self, handler](float value) {
                if (SettingForm* form = self.Get())
                    (form->*handler)(value);
            });
    };
    onToggle(m_MusicMuteToggle, &SettingForm::OnMusicMuteChanged);
    onToggle(m_SoundMuteToggle, &SettingForm::OnSoundMuteChanged);
    onToggle(m_UISoundMuteToggle, &SettingForm::OnUISoundMuteChanged);
    onSlider(m_MusicVolumeSlider, &SettingForm::OnMusicVolumeChanged);
    onSlider(m_SoundVolumeSlider, &SettingForm::OnSoundVolumeChanged);
    onSlider(m_UISoundVolumeSlider, &SettingForm::OnUISoundVolumeChanged);
    onToggle(m_EnglishToggle, &SettingForm::OnEnglishSelected);
    onToggle(m_ChineseSimplifiedToggle, &SettingForm::OnChineseSimplifiedSelected);
    onToggle(m_ChineseTraditionalToggle, &SettingForm::OnChineseTraditionalSelected);
    onToggle(m_KoreanToggle, &SettingForm::OnKoreanSelected);
}

void SettingForm::OnOpen(const framework::ObjectRef& userData) {
    BaseForm::OnOpen(userData);
    if (framework::SoundComponent* sound = GameEntry::Sound.Get()) {
        const std::pair<const char*, std::pair<engine::Toggle*, engine::Slider*>> groups[] = {
            {"Music", {m_MusicMuteToggle.Get(), m_MusicVolumeSlider.Get()}},
            {"Sound", {m_SoundMuteToggle.Get(), m_SoundVolumeSlider.Get()}},
            {"UISound", {m_UISoundMuteToggle.Get(), m_UISoundVolumeSlider.Get()}},
        };
        for (const auto& [group, controls] : groups) {
            // Inverted like the handler: a muted group sets its switch to off.
            if (controls.first)
                controls.first->set_isOn(!SoundExtension::IsMuted(*sound, group));
            if (controls.second)
                controls.second->set_value(SoundExtension::GetVolume(*sound, group));
        }
    }
    // Taken afresh on each opening, so a choice left unsubmitted the last time is dropped.
    m_SelectedLanguage = CurrentLanguage();
    engine::Toggle* toggle = nullptr;
    switch (m_SelectedLanguage) {
        case framework::Language::English:
            toggle = m_EnglishToggle.Get();
            break;
        case framework::Language::ChineseSimplified:
            toggle = m_ChineseSimplifiedToggle.Get();
            break;
        case framework::Language::ChineseTraditional:
            toggle = m_ChineseTraditionalToggle.Get();
            break;
        case framework::Language::Korean:
            toggle = m_KoreanToggle.Get();
            break;
        // For a language without a toggle nothing is marked, yet the selection still equals the
        // current language, so submitting at this point only closes the form.
        default:
            break;
    }
    if (toggle)
        toggle->set_isOn(true);
    // Called directly because Select does not run when no toggle was matched, and the hint could
    // keep its state from an earlier opening.
    RefreshLanguageTips();
}

void SettingForm::OnMusicMuteChanged(bool isOn) {
    MuteGroup("Music", isOn, m_MusicVolumeSlider.Get());
}

void SettingForm::OnSoundMuteChanged(bool isOn) {
    MuteGroup("Sound", isOn, m_SoundVolumeSlider.Get());
}

void SettingForm::OnUISoundMuteChanged(bool isOn) {
    MuteGroup("UISound", isOn, m_UISoundVolumeSlider.Get());
}

void SettingForm::OnMusicVolumeChanged(float volume) {
    SetGroupVolume("Music", volume);
}

void SettingForm::OnSoundVolumeChanged(float volume) {
    SetGroupVolume("Sound", volume);
}

void SettingForm::OnUISoundVolumeChanged(float volume) {
    SetGroupVolume("UISound", volume);
}

void SettingForm::Select(framework::Language language, bool isOn) {
    // A toggle also reports being turned off. Acting on that could put the old language back when
    // its report comes after the new one's.
    if (!isOn)
        return;
    m_SelectedLanguage = language;
    RefreshLanguageTips();
}

void SettingForm::RefreshLanguageTips() {
    // With English current, choosing Korean shows the hint and choosing English again hides it.
    if (engine::CanvasGroup* tips = m_LanguageTipsCanvasGroup.Get())
        tips->gameObject().SetActive(m_SelectedLanguage != CurrentLanguage());
}

void SettingForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    BaseForm::OnUpdate(elapseSeconds, realElapseSeconds);
    engine::CanvasGroup* tips = m_LanguageTipsCanvasGroup.Get();
    // The sine's range of -1 to 1 is mapped to an alpha of 0 to 1, with a period of 2 s: time 0
    // gives 0.5, 0.5 s gives 1 and 1.5 s gives 0.
    if (tips && tips->gameObject().activeSelf())
        tips->set_alpha(0.5f * std::sin(std::numbers::pi_v<float> * engine::Time::time()) + 0.5f);
}

void SettingForm::OnSubmitButtonClick() {
    if (m_SelectedLanguage == CurrentLanguage()) {
        Close();
        return;
    }
    // The choice is set and saved before the shutdown is requested; the other way round, the
    // restart could come before the new language is stored.
    if (framework::SettingComponent* setting = GameEntry::Setting.Get()) {
        setting->SetString(Constant::Setting::Language,
                           std::string(framework::LanguageName(m_SelectedLanguage)));
        setting->Save();
    }
    if (framework::SoundComponent* sound = GameEntry::Sound.Get())
        SoundExtension::StopMusic(*sound);
    if (framework::BaseComponent* base = GameEntry::Base.Get())
        base->Shutdown(framework::ShutdownType::Restart);
}

bool SettingForm::OnButtonClick(std::string_view handler) {
    // Only the submit button comes through here; toggles and sliders reach their handlers through
    // the listeners added at init.
    if (handler != "OnSubmitButtonClick")
        return false;
    OnSubmitButtonClick();
    return true;
}

}  // namespace frimble
