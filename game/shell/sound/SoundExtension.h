// All sound of the game: background music with fades, effect sounds from table Sound, interface
// sounds from table UISound, and each sound group's mute switch and volume, which are stored in
// the settings ("Setting.{0}Muted", "Setting.{0}Volume") and saved at once. Every operation takes
// the sound manager first. Plays answer the sound's serial id, or none when nothing was asked of
// the sound manager. Main thread only.
#pragma once

#include <optional>
#include <string>

#include "framework/core/ObjectRef.h"

namespace framework {
class SoundComponent;
}

namespace frimble {

class Entity;

namespace SoundExtension {

// Seconds over which the music fades out when it stops (and the next fades in).
inline constexpr float FadeVolumeDuration = 1.0f;

// Stops the music playing (fading it out), then plays row `musicId` of table Music in group
// "Music": looping, 2D, fading in over a second. A missing row is warned about, and the old music
// stays stopped.
std::optional<int> PlayMusic(framework::SoundComponent& soundComponent, int musicId,
                             framework::ObjectRef userData = {});
// The same, starting `startTime` seconds into the clip.
std::optional<int> PlayMusic(framework::SoundComponent& soundComponent, int musicId, float startTime,
                             framework::ObjectRef userData = {});
// Fades out the music that PlayMusic started, if any.
void StopMusic(framework::SoundComponent& soundComponent);
// The serial id of the music playing (none after StopMusic or a failed PlayMusic).
std::optional<int> MusicSerialId();

// Row `soundId` of table Sound in group "Sound", bound to the entity's instance when one is given.
std::optional<int> PlaySound(framework::SoundComponent& soundComponent, int soundId,
                             Entity* bindingEntity = nullptr, framework::ObjectRef userData = {});
// Row `uiSoundId` of table UISound in group "UISound", never looping, 2D.
std::optional<int> PlayUISound(framework::SoundComponent& soundComponent, int uiSoundId,
                               framework::ObjectRef userData = {});

// An empty or unknown group name is warned about: IsMuted then answers true, GetVolume 0, and the
// setters change nothing.
bool IsMuted(framework::SoundComponent& soundComponent, const std::string& soundGroupName);
void Mute(framework::SoundComponent& soundComponent, const std::string& soundGroupName, bool mute);
float GetVolume(framework::SoundComponent& soundComponent, const std::string& soundGroupName);
void SetVolume(framework::SoundComponent& soundComponent, const std::string& soundGroupName, float volume);

}  // namespace SoundExtension
}  // namespace frimble
