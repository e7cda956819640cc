// A named set of sound agents that share a mute switch and a volume ("Music", "Sound",
// "UISound"). Changing either applies to every voice of the group at once.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Backend.h"
#include "framework/sound/SoundAgent.h"

namespace framework {

class SoundGroup {
public:
    SoundGroup(std::string name, bool avoidBeingReplacedBySamePriority, bool mute, float volume,
               int agentCount, engine::IAudioBackend& audio);
    SoundGroup(const SoundGroup&) = delete;
    SoundGroup& operator=(const SoundGroup&) = delete;

    const std::string& Name() const { return name_; }
    int SoundAgentCount() const { return static_cast<int>(agents_.size()); }
    // Agents holding a sound, playing or paused.
    int BusyAgentCount() const;

    // When true, a new sound of the same priority does not take the agent of a playing one.
    bool AvoidBeingReplacedBySamePriority() const { return avoidBeingReplacedBySamePriority_; }
    void SetAvoidBeingReplacedBySamePriority(bool value) { avoidBeingReplacedBySamePriority_ = value; }

    bool Mute() const { return mute_; }
    void SetMute(bool mute);
    // Kept within 0..1.
    float Volume() const { return volume_; }
    void SetVolume(float volume);

    void StopAllLoadedSounds(float fadeOutSeconds = 0.0f);

    const SoundAgent& Agent(int index) const { return *agents_[static_cast<size_t>(index)]; }
    engine::IAudioBackend& Audio() const { return audio_; }

private:
    friend class SoundComponent;

    // A free agent, else the one a sound of `priority` may replace (the lowest priority, then the
    // oldest), else null.
    SoundAgent* PickAgent(int priority);
    SoundAgent* FindAgent(int serialId);
    const SoundAgent* FindAgent(int serialId) const;
    void RefreshVolumes();

    std::string name_;
    bool avoidBeingReplacedBySamePriority_;
    bool mute_;
    float volume_;
    std::vector<std::unique_ptr<SoundAgent>> agents_;
    engine::IAudioBackend& audio_;
};

}  // namespace framework
