// The switches the top bar and the settings panel share: vibration, the effect sounds (groups
// "Sound" and "UISound", each flipped from its own state) and the music, with the sprites that show
// each state.
#pragma once

namespace engine {
class Image;
}

namespace frimble::SoundToggles {

bool VibrationOn();
// Stored and saved; turning it on gives one light pulse.
void ToggleVibration();
// Whether group "Sound" is muted (an unknown group counts as muted).
bool SoundMuted();
// Flips "Sound" and "UISound" each from its own state; plays the click when "Sound" is now on.
void ToggleSound();
bool MusicMuted();
void ToggleMusic();

// Gives an icon (and, when given, its background) the sprite of the state.
void ShowVibration(engine::Image* icon, engine::Image* background);
void ShowSound(engine::Image* icon, engine::Image* background);
void ShowMusic(engine::Image* icon, engine::Image* background);

}  // namespace frimble::SoundToggles
