/*
 * Flips the vibration, sound and music switches and picks the sprites that show them. No state is
 * kept here: each call asks the vibration or sound component anew, so different screens that use
 * these functions agree. The toggle functions change only the state, and the caller has to call
 * the matching Show function afterwards to update its images.
 */
#include "game/ui/SoundToggles.h"

#include "engine/ui/Image.h"
#include "framework/sound/SoundComponent.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"
#include "game/shell/SpriteAtlasComponent.h"
#include "game/shell/VibrationComponent.h"
#include "game/shell/sound/SoundExtension.h"

namespace frimble::SoundToggles {

namespace {
// Without a sound component the group counts as muted, so its switch is drawn as off.
bool Muted(const char* group) {
    framework::SoundComponent* sound = GameEntry::Sound.Get();
    return !sound || SoundExtension::IsMuted(*sound, group);
}
void Flip(const char* group) {
    if (framework::SoundComponent* sound = GameEntry::Sound.Get())
        SoundExtension::Mute(*sound, group, !SoundExtension::IsMuted(*sound, group));
}
// A missing image or atlas is skipped, which lets callers leave out the background.
void Show(engine::Image* image, const char* spriteName) {
    SpriteAtlasComponent* atlases = GameEntry::SpriteAtlas.Get();
    if (image && atlases)
        atlases->SetSprite(*image, spriteName);
}
void ShowState(bool on, engine::Image* icon, const char* onIcon, const char* offIcon,
               engine::Image* background) {
    Show(icon, on ? onIcon : offIcon);
    Show(background, on ? Constant::Sprite::SettingBgOn : Constant::Sprite::SettingBgOff);
}
}  // namespace

// A missing vibration component reads as off.
bool VibrationOn() {
    VibrationComponent* vibration = GameEntry::Vibration.Get();
    return vibration && vibration->SwitchOn();
}

void ToggleVibration() {
    VibrationComponent* vibration = GameEntry::Vibration.Get();
    if (!vibration)
        return;
    vibration->SetSwitch(!vibration->SwitchOn());
    // The switch is read back after the change, so the pulse comes only when vibration has just
    // been turned on.
    if (vibration->SwitchOn())
        vibration->PlayVibration(sdk::HapticType::LightImpact);
}

bool SoundMuted() {
    return Muted("Sound");
}

void ToggleSound() {
    Flip("Sound");
    Flip("UISound");
    // Checked after both flips, so the click is requested under the new mute states and not when
    // "Sound" was just turned off.
    if (!SoundMuted())
        if (framework::SoundComponent* sound = GameEntry::Sound.Get())
            SoundExtension::PlayUISound(*sound, 1);
}

bool MusicMuted() {
    return Muted("Music");
}

void ToggleMusic() {
    Flip("Music");
}

void ShowVibration(engine::Image* icon, engine::Image* background) {
    ShowState(VibrationOn(), icon, Constant::Sprite::VibrationOn, Constant::Sprite::VibrationOff, background);
}

void ShowSound(engine::Image* icon, engine::Image* background) {
    // Negated because ShowState expects "on" while the groups report "muted".
    ShowState(!SoundMuted(), icon, Constant::Sprite::SoundOn, Constant::Sprite::SoundOff, background);
}

void ShowMusic(engine::Image* icon, engine::Image* background) {
    ShowState(!MusicMuted(), icon, Constant::Sprite::MusicOn, Constant::Sprite::MusicOff, background);
}

}  // namespace frimble::SoundToggles
