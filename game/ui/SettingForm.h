// The framework's sample settings: a mute switch (on = heard) and a volume slider for each sound
// group ("Music", "Sound", "UISound"), stored at once, and a choice of English, Simplified and
// Traditional Chinese and Korean. Choosing a language other than the current one shows a pulsing
// hint that it takes a restart; submitting then stores it as "Setting.Language", stops the music
// and restarts the game in it, while submitting the current language only closes the form.
#pragma once

#include <array>

#include "engine/core/Object.h"
#include "framework/core/Language.h"
#include "game/ui/BaseForm.h"

namespace engine {
class CanvasGroup;
class Slider;
class Toggle;
}  // namespace engine

namespace frimble {

class SettingForm final : public BaseForm {
public:
    engine::WeakRef<engine::Toggle> m_MusicMuteToggle;
    engine::WeakRef<engine::Slider> m_MusicVolumeSlider;
    engine::WeakRef<engine::Toggle> m_SoundMuteToggle;
    engine::WeakRef<engine::Slider> m_SoundVolumeSlider;
    engine::WeakRef<engine::Toggle> m_UISoundMuteToggle;
    engine::WeakRef<engine::Slider> m_UISoundVolumeSlider;
    engine::WeakRef<engine::CanvasGroup> m_LanguageTipsCanvasGroup;
    engine::WeakRef<engine::Toggle> m_EnglishToggle;
    engine::WeakRef<engine::Toggle> m_ChineseSimplifiedToggle;
    engine::WeakRef<engine::Toggle> m_ChineseTraditionalToggle;
    engine::WeakRef<engine::Toggle> m_KoreanToggle;

    framework::Language SelectedLanguage() const { return m_SelectedLanguage; }

    void OnMusicMuteChanged(bool isOn);
    void OnSoundMuteChanged(bool isOn);
    void OnUISoundMuteChanged(bool isOn);
    void OnMusicVolumeChanged(float volume);
    void OnSoundVolumeChanged(float volume);
    void OnUISoundVolumeChanged(float volume);
    void OnEnglishSelected(bool isOn) { Select(framework::Language::English, isOn); }
    void OnChineseSimplifiedSelected(bool isOn) { Select(framework::Language::ChineseSimplified, isOn); }
    void OnChineseTraditionalSelected(bool isOn) { Select(framework::Language::ChineseTraditional, isOn); }
    void OnKoreanSelected(bool isOn) { Select(framework::Language::Korean, isOn); }
    void OnSubmitButtonClick();
    bool OnButtonClick(std::string_view handler) override;

protected:
    void OnInit(const framework::ObjectRef& userData) override;
    void OnOpen(const framework::ObjectRef& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    void Select(framework::Language language, bool isOn);
    void RefreshLanguageTips();
    static framework::Language CurrentLanguage();

    framework::Language m_SelectedLanguage = framework::Language::Unspecified;
};

}  // namespace frimble
