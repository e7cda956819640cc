// The settings panel over the menu: music, sound and vibration switches, each an icon on a
// background that shows its state, a language switch between English and Simplified Chinese (which
// stores the choice and starts the game afresh in it), and a close button.
#pragma once

#include "engine/core/Object.h"
#include "game/ui/BaseForm.h"

namespace engine {
class Image;
}

namespace frimble {

class SettingsForm final : public BaseForm {
public:
    engine::WeakRef<engine::Image> vibrationBgImage;
    engine::WeakRef<engine::Image> vibrationIconImage;
    engine::WeakRef<engine::Image> musicBgImage;
    engine::WeakRef<engine::Image> musicIconImage;
    engine::WeakRef<engine::Image> soundBgImage;
    engine::WeakRef<engine::Image> soundIconImage;

    void OnCloseButtonClick();
    void OnVibrationButtonClick();
    void OnMusicButtonClick();
    void OnSoundButtonClick();
    // Stores the other of the two languages as "Setting.Language" and asks for a restart.
    void OnLanguageButtonClick();
    void InitField() {}
    void InitComponent();
    bool OnButtonClick(std::string_view handler) override;

protected:
    void OnOpen(const framework::ObjectRef& userData) override;
};

}  // namespace frimble
