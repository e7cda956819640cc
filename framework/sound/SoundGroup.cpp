/*
 * Chooses which agent plays a new sound and passes group-wide changes on to the agents. The agents
 * are made once, in the constructor, so their number limits how many sounds the group can hold. A
 * setter stores its value before it refreshes the agents, which are handed no value themselves.
 */
#include "framework/sound/SoundGroup.h"

#include <algorithm>

namespace framework {

SoundGroup::SoundGroup(std::string name, bool avoidBeingReplacedBySamePriority, bool mute, float volume,
                       int agentCount, engine::IAudioBackend& audio)
    : name_(std::move(name)),
      avoidBeingReplacedBySamePriority_(avoidBeingReplacedBySamePriority),
      mute_(mute),
      volume_(std::clamp(volume, 0.0f, 1.0f)),
      audio_(audio) {
    // Made in the body because audio_ is declared after agents_ and is not yet bound while agents_
    // is initialized. A count of zero or less makes no agents, and PickAgent then answers null.
    for (int i = 0; i < agentCount; ++i)
        agents_.push_back(std::make_unique<SoundAgent>(*this));
}

int SoundGroup::BusyAgentCount() const {
    return static_cast<int>(
        std::count_if(agents_.begin(), agents_.end(), [](const auto& agent) { return agent->IsBusy(); }));
}

void SoundGroup::SetMute(bool mute) {
    mute_ = mute;
    RefreshVolumes();
}

void SoundGroup::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    RefreshVolumes();
}

void SoundGroup::RefreshVolumes() {
    for (auto& agent : agents_)
        agent->RefreshVolume();
}

void SoundGroup::StopAllLoadedSounds(float fadeOutSeconds) {
    for (auto& agent : agents_)
        if (agent->IsBusy())
            agent->Stop(fadeOutSeconds);
}

SoundAgent* SoundGroup::PickAgent(int priority) {
    SoundAgent* candidate = nullptr;
    for (auto& owned : agents_) {
        SoundAgent& agent = *owned;
        if (!agent.IsBusy())
            return &agent;
        bool replaceable = agent.Priority() < priority ||
                           (agent.Priority() == priority && !avoidBeingReplacedBySamePriority_);
        if (!replaceable)
            continue;
        // With agents busy at priorities 3, 1 and 1, a request of priority 2 skips the first and
        // takes whichever of the others has the lower sequence.
        if (!candidate || agent.Priority() < candidate->Priority() ||
            (agent.Priority() == candidate->Priority() && agent.Sequence() < candidate->Sequence()))
            candidate = &agent;
    }
    return candidate;
}

// Idle agents are passed over, whatever id they still carry.
SoundAgent* SoundGroup::FindAgent(int serialId) {
    for (auto& agent : agents_)
        if (agent->IsBusy() && agent->SerialId() == serialId)
            return agent.get();
    return nullptr;
}

const SoundAgent* SoundGroup::FindAgent(int serialId) const {
    return const_cast<SoundGroup*>(this)->FindAgent(serialId);
}

}  // namespace framework
