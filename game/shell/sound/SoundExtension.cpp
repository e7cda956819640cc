/*
 * Turns table rows into requests to the sound manager: each play looks up its row, fills a pooled
 * parameter set and hands over the asset, the group name and the load priority. Music alone is
 * remembered, in the static s_MusicSerialId, so that the next PlayMusic or StopMusic can find the
 * sound it has to fade out. The group setters work on the live group first and then write the same
 * value to the settings through StoreSetting.
 */
#include "game/shell/sound/SoundExtension.h"

#include "framework/core/Log.h"
#include "framework/data/SettingComponent.h"
#include "framework/sound/PlaySoundParams.h"
#include "framework/sound/SoundComponent.h"
#include "game/shell/AssetUtility.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"
#include "game/shell/data/GameDataRows.h"
#include "game/shell/datatable/DRMusic.h"
#include "game/shell/datatable/DRSound.h"
#include "game/shell/datatable/DRUISound.h"
#include "game/shell/entity/Entity.h"

namespace frimble::SoundExtension {

namespace {

// Kept for the whole run of the program: a scene change does not stop the music.
std::optional<int> s_MusicSerialId;

// Sounds and interface sounds take their priority from their table row; every piece of music
// shares this one.
constexpr int kMusicPriority = 64;

// Shared lookup of the four group functions. It gives null after warning, so a caller only has to
// choose its own fallback.
framework::SoundGroup* CheckedGroup(framework::SoundComponent& soundComponent, const std::string& name) {
    if (name.empty()) {
        framework::Log::Warning("Sound group is invalid.");
        return nullptr;
    }
    framework::SoundGroup* group = soundComponent.GetSoundGroup(name);
    if (!group)
        framework::Log::Warning("Sound group '{0}' is invalid.", name);
    return group;
}

// Writes one setting of a group and saves the store at once, so a crash loses no switch.
template <class Write>
void StoreSetting(Write&& write) {
    // By now the caller has already changed the live group, so without a store the change still
    // holds but is not saved.
    framework::SettingComponent* setting = GameEntry::Setting.Get();
    if (!setting) {
        framework::Log::Error("The sound settings can not be stored: there is no settings store.");
        return;
    }
    // The writer runs before this function returns, which is why the callers' lambdas may capture
    // their arguments by reference.
    write(*setting);
    setting->Save();
}

// A pooled parameter set; the sound manager gives it back to the pool.
framework::PlaySoundParams* Params(int priority, bool loop, float volumeInSoundGroup, float spatialBlend) {
    framework::PlaySoundParams* params = framework::PlaySoundParams::Create();
    params->Priority = priority;
    params->Loop = loop;
    params->VolumeInSoundGroup = volumeInSoundGroup;
    params->SpatialBlend = spatialBlend;
    return params;
}

}  // namespace

std::optional<int> PlayMusic(framework::SoundComponent& soundComponent, int musicId,
                             framework::ObjectRef userData) {
    return PlayMusic(soundComponent, musicId, framework::PlaySoundParams::DefaultTime, std::move(userData));
}

std::optional<int> PlayMusic(framework::SoundComponent& soundComponent, int musicId, float startTime,
                             framework::ObjectRef userData) {
    // Runs before the row is looked up, so even an unknown id ends the current music. With a valid
    // id the old music's fade-out and the new one's fade-in are both asked for in this call, each
    // lasting FadeVolumeDuration.
    StopMusic(soundComponent);
    const DRMusic* row = FindDataRow<DRMusic>(musicId);
    // Leaves before Params takes anything from the pool, so a missing row has no parameter set to
    // give back. PlaySound and PlayUISound keep the same order.
    if (!row) {
        framework::Log::Warning("Can not load music '{0}' from data table.", musicId);
        return std::nullopt;
    }
    framework::PlaySoundParams* params = Params(kMusicPriority, true, 1.0f, 0.0f);
    params->Time = startTime;
    params->FadeInSeconds = FadeVolumeDuration;
    // Takes the manager's answer as it is: if that is none, MusicSerialId answers none too and the
    // next StopMusic has nothing to stop.
    s_MusicSerialId =
        soundComponent.PlaySound(AssetUtility::GetMusicAsset(row->AssetName()), "Music",
                                 Constant::AssetPriority::MusicAsset, params, nullptr, std::move(userData));
    return s_MusicSerialId;
}

// The id is forgotten as soon as the fade is requested, not when it ends, so a second call during
// the fade does nothing and MusicSerialId already answers none.
void StopMusic(framework::SoundComponent& soundComponent) {
    if (!s_MusicSerialId)
        return;
    soundComponent.StopSound(*s_MusicSerialId, FadeVolumeDuration);
    s_MusicSerialId.reset();
}

std::optional<int> MusicSerialId() {
    return s_MusicSerialId;
}

std::optional<int> PlaySound(framework::SoundComponent& soundComponent, int soundId, Entity* bindingEntity,
                             framework::ObjectRef userData) {
    const DRSound* row = FindDataRow<DRSound>(soundId);
    if (!row) {
        framework::Log::Warning("Can not load sound '{0}' from data table.", soundId);
        return std::nullopt;
    }
    // Priority, looping, volume and the 2D to 3D blend all come from the row, so they are changed
    // in the table and not here.
    framework::PlaySoundParams* params =
        Params(row->Priority(), row->Loop(), row->Volume(), row->SpatialBlend());
    // The sound is bound to the entity's game object, not to the entity itself; null leaves it
    // unbound.
    engine::Object* binding = bindingEntity ? &bindingEntity->gameObject() : nullptr;
    return soundComponent.PlaySound(AssetUtility::GetSoundAsset(row->AssetName()), "Sound",
                                    Constant::AssetPriority::SoundAsset, params, binding,
                                    std::move(userData));
}

std::optional<int> PlayUISound(framework::SoundComponent& soundComponent, int uiSoundId,
                               framework::ObjectRef userData) {
    const DRUISound* row = FindDataRow<DRUISound>(uiSoundId);
    if (!row) {
        framework::Log::Warning("Can not load UI sound '{0}' from data table.", uiSoundId);
        return std::nullopt;
    }
    // Only priority and volume come from the row; looping and spatial blend are fixed here for
    // every interface sound.
    framework::PlaySoundParams* params = Params(row->Priority(), false, row->Volume(), 0.0f);
    return soundComponent.PlaySound(AssetUtility::GetUISoundAsset(row->AssetName()), "UISound",
                                    Constant::AssetPriority::UISoundAsset, params, nullptr,
                                    std::move(userData));
}

bool IsMuted(framework::SoundComponent& soundComponent, const std::string& soundGroupName) {
    framework::SoundGroup* group = CheckedGroup(soundComponent, soundGroupName);
    // A group that can not be found counts as silent, in line with GetVolume's 0.
    return group ? group->Mute() : true;
}

void Mute(framework::SoundComponent& soundComponent, const std::string& soundGroupName, bool mute) {
    framework::SoundGroup* group = CheckedGroup(soundComponent, soundGroupName);
    // Returning here also keeps the settings free of keys for groups that do not exist.
    if (!group)
        return;
    group->SetMute(mute);
    StoreSetting([&](framework::SettingComponent& setting) {
        // The group name fills the {0} of the key, so group "Music" is stored under
        // "Setting.MusicMuted".
        setting.SetBool(framework::Log::Format(Constant::Setting::SoundGroupMuted, soundGroupName), mute);
    });
}

float GetVolume(framework::SoundComponent& soundComponent, const std::string& soundGroupName) {
    framework::SoundGroup* group = CheckedGroup(soundComponent, soundGroupName);
    return group ? group->Volume() : 0.0f;
}

void SetVolume(framework::SoundComponent& soundComponent, const std::string& soundGroupName, float volume) {
    framework::SoundGroup* group = CheckedGroup(soundComponent, soundGroupName);
    if (!group)
        return;
    // The volume is passed on and stored exactly as given, without clamping, so the caller has to
    // keep it in range.
    group->SetVolume(volume);
    StoreSetting([&](framework::SettingComponent& setting) {
        setting.SetFloat(framework::Log::Format(Constant::Setting::SoundGroupVolume, soundGroupName), volume);
    });
}

}  // namespace frimble::SoundExtension
