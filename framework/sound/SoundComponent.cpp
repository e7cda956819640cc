/*
 * Takes sound requests, loads their clips in a later step and hands them to an agent of the named
 * group. PlaySound checks the request and stores it in loading_ under a new serial id;
 * CompleteLoad takes it out again, and StartLoaded resolves the file, gets the clip and starts an
 * agent. Both report through events that carry the serial id. The id is also the key for stopping,
 * pausing and resuming. Clips are cached by resolved path and shared by later sounds, and
 * FrameworkUpdate drives the backend and the agents.
 */
#include "framework/sound/SoundComponent.h"

#include <algorithm>

#include "engine/assets/AssetLoader.h"
#include "engine/assets/AssetPath.h"
#include "engine/loop/World.h"
#include "framework/base/FrameworkRegistry.h"
#include "framework/core/Log.h"
#include "framework/data/ReadDataAsset.h"

namespace framework {

// The order matters: pending requests hold a pointer to this component and must be cancelled
// first, and voices are stopped before the clips they play are unloaded. The loader is looked up
// in the form that may give null, and then there is nothing to cancel.
SoundComponent::~SoundComponent() {
    FrameworkRegistry::UnregisterModule(*this);
    if (auto* loader = world().FindService<engine::AssetLoader>())
        for (const auto& [serialId, sound] : loading_)
            loader->Cancel(sound.loaderRequest);
    loading_.clear();
    for (auto& group : groups_)
        group->StopAllLoadedSounds(0.0f);
    engine::IAudioBackend& audio = Audio();
    for (const auto& [path, clip] : clips_)
        audio.UnloadClip(clip.handle);
}

void SoundComponent::OnAwake() {
    FrameworkRegistry::RegisterModule(*this, ModuleOrder::Sound);
    // The two lists are matched by index and a missing count means 1: with three names and counts
    // 4 and 2, the third group gets one agent.
    for (size_t i = 0; i < soundGroupNames.size(); ++i)
        AddSoundGroup(soundGroupNames[i], false, false, 1.0f,
                      i < soundGroupAgentCounts.size() ? soundGroupAgentCounts[i] : 1);
}

engine::IAudioBackend& SoundComponent::Audio() {
    engine::IAudioBackend* audio = world().audio();
    return audio ? *audio : silent_;
}

// Refuses an empty name, a name in use and a negative agent count, each with a logged error. A
// count of 0 is accepted; PlaySound then fails for that group with its own error code.
bool SoundComponent::AddSoundGroup(const std::string& soundGroupName, bool avoidBeingReplacedBySamePriority,
                                   bool mute, float volume, int agentCount) {
    if (soundGroupName.empty()) {
        Log::Error("Sound group name is invalid.");
        return false;
    }
    if (HasSoundGroup(soundGroupName)) {
        Log::Error("Sound group '{0}' already exists.", soundGroupName);
        return false;
    }
    if (agentCount < 0) {
        Log::Error("Sound group '{0}' can not have {1} agents.", soundGroupName, agentCount);
        return false;
    }
    groups_.push_back(std::make_unique<SoundGroup>(soundGroupName, avoidBeingReplacedBySamePriority, mute,
                                                   volume, agentCount, Audio()));
    return true;
}

SoundGroup* SoundComponent::GetSoundGroup(const std::string& soundGroupName) const {
    for (const auto& group : groups_)
        if (group->Name() == soundGroupName)
            return group.get();
    return nullptr;
}

std::vector<SoundGroup*> SoundComponent::GetAllSoundGroups() const {
    std::vector<SoundGroup*> all;
    for (const auto& group : groups_)
        all.push_back(group.get());
    return all;
}

// Returns a serial id in every case, even for a request refused at once: the failure event carries
// the same id, so the caller learns the outcome from events and not from the return value.
int SoundComponent::PlaySound(const std::string& soundAssetName, const std::string& soundGroupName,
                              int priority, PlaySoundParams* playSoundParams, engine::Object* bindEntity,
                              ObjectRef userData) {
    const int serialId = ++serial_;
    PlaySoundParams params;
    if (playSoundParams) {
        // Copied before the release, since the pool may clear or reuse the instance afterwards.
        // The caller must not touch the pointer after this call. Parameters that are not in use in
        // the pool, such as a local object, are only read.
        params = *playSoundParams;
        if (ReferencePool::IsInUse(playSoundParams))
            ReferencePool::Release(playSoundParams);
    }

    std::string reason;
    if (!GetSoundGroup(soundGroupName)) {
        Fail(serialId, soundAssetName, soundGroupName, PlaySoundErrorCode::SoundGroupNotExist,
             Log::Format("Sound group '{0}' does not exist.", soundGroupName), std::move(userData));
        return serialId;
    }
    if (GetSoundGroup(soundGroupName)->SoundAgentCount() <= 0) {
        Fail(serialId, soundAssetName, soundGroupName, PlaySoundErrorCode::SoundGroupHasNoAgent,
             Log::Format("Sound group '{0}' has no sound agent.", soundGroupName), std::move(userData));
        return serialId;
    }
    // The refused name goes into the event and the message in its printable form, not as it was
    // passed.
    if (!engine::IsSafeAssetName(soundAssetName, &reason)) {
        Fail(serialId, engine::PrintableAssetName(soundAssetName), soundGroupName,
             PlaySoundErrorCode::LoadAssetFailure,
             Log::Format("Sound asset name '{0}' is refused: {1}", engine::PrintableAssetName(soundAssetName),
                         reason),
             std::move(userData));
        return serialId;
    }

    // The entry is filled as a map node outside the map. A node handed back by KeepLoadNode brings
    // the room of its strings along, which the assignments below can reuse.
    LoadingMap::node_type node = spareLoads_.Take(serialId);
    LoadingSound& sound = node.mapped();
    sound.assetName = soundAssetName;
    sound.groupName = soundGroupName;
    sound.params = params;
    sound.binding = bindEntity;
    sound.bound = bindEntity != nullptr;
    sound.userData = std::move(userData);
    sound.requestTime = world().time().unscaledTime;
    // The clip is read in the next frame's asset-load step, so the sound never starts inside this call.
    // Every way a load leaves (its completion, a stop, the component's end) cancels or answers its
    // request, so the callback may hold the component itself: small enough to need no allocation.
    sound.loaderRequest =
        world().Service<engine::AssetLoader>().Post(priority, [this, serialId] { CompleteLoad(serialId); });
    // CompleteLoad finds the request only through this entry, so it must be in the map before the
    // callback runs.
    loading_.insert(std::move(node));
    return serialId;
}

// Parameters, request time and loader request are left as they are, because PlaySound overwrites
// each of them when the node is used again.
void SoundComponent::KeepLoadNode(LoadingMap::node_type node) {
    // What the load held on to goes now; only the room of its strings stays.
    LoadingSound& sound = node.mapped();
    sound.assetName.clear();
    sound.groupName.clear();
    sound.binding = {};
    sound.userData = {};
    spareLoads_.Keep(std::move(node));
}

// Returns the cached clip for a path or loads it now. A failed load has handle 0 and is not
// cached, so the next request for that path tries again. The error text is never left empty on
// failure, because it ends up in the failure message.
SoundAgent::Clip SoundComponent::ClipOf(const std::string& filePath, std::string& error) {
    if (auto it = clips_.find(filePath); it != clips_.end())
        return it->second;
    engine::IAudioBackend& audio = Audio();
    SoundAgent::Clip clip;
    clip.handle = audio.LoadClip(filePath, error);
    if (clip.handle == 0) {
        if (error.empty())
            error = "the audio backend can not read it";
        return clip;
    }
    clip.lengthSeconds = audio.ClipLengthSeconds(clip.handle);
    clips_.emplace(filePath, clip);
    return clip;
}

// The entry is taken out before the sound starts, so an id is not loading and held by an agent at
// the same time. The extracted node also keeps the data valid if loading_ changes meanwhile. An id
// no longer listed is ignored.
void SoundComponent::CompleteLoad(int serialId) {
    auto it = loading_.find(serialId);
    if (it == loading_.end())
        return;
    LoadingMap::node_type node = loading_.extract(it);
    StartLoaded(serialId, node.mapped());
    KeepLoadNode(std::move(node));
}

void SoundComponent::StartLoaded(int serialId, LoadingSound& sound) {
    // The sound belonged to an object that went away while it loaded: it is stopped, like any other.
    if (sound.bound && (!sound.binding.Get() || sound.binding->IsDestroyRequested()))
        return;
    // Looked up again by name, because the check in PlaySound was made before the load waited.
    SoundGroup* group = GetSoundGroup(sound.groupName);
    if (!group) {
        Fail(serialId, sound.assetName, sound.groupName, PlaySoundErrorCode::SoundGroupNotExist,
             Log::Format("Sound group '{0}' does not exist.", sound.groupName), std::move(sound.userData));
        return;
    }

    const engine::AssetRoots& roots = world().Service<engine::AssetLoader>().roots();
    std::string error;
    // The handle stays 0 if the name does not resolve or if the clip does not load, so one branch
    // below reports both, with the text either step left in error.
    SoundAgent::Clip clip;
    if (roots.ResolveInto(sound.assetName, resolvedPath_, &error))
        clip = ClipOf(resolvedPath_, error);
    if (clip.handle == 0) {
        Fail(serialId, sound.assetName, sound.groupName, PlaySoundErrorCode::LoadAssetFailure,
             Log::Format("Can not load sound asset '{0}': {1}", sound.assetName, error),
             std::move(sound.userData));
        return;
    }

    // An agent is picked only once the clip is ready, so a sound that can not be loaded does not
    // push out one that is playing.
    SoundAgent* agent = group->PickAgent(sound.params.Priority);
    if (!agent) {
        Fail(serialId, sound.assetName, sound.groupName, PlaySoundErrorCode::IgnoredDueToLowPriority,
             Log::Format("Sound group '{0}' has no agent free for a sound of priority {1}.", sound.groupName,
                         sound.params.Priority),
             std::move(sound.userData));
        return;
    }
    // The sequence number grows with each attempt to start, which lets the group tell older sounds
    // from newer ones.
    if (!agent->Play(serialId, sound.assetName, clip, sound.params, sound.binding.Get(), ++playSequence_)) {
        Fail(serialId, sound.assetName, sound.groupName, PlaySoundErrorCode::SetSoundAssetFailure,
             Log::Format("The audio backend would not play sound asset '{0}'.", sound.assetName),
             std::move(sound.userData));
        return;
    }
    // Unscaled time, so pausing or slowing the game does not change it: requested at 12.0 and
    // started at 12.25 gives 0.25.
    auto duration = static_cast<float>(world().time().unscaledTime - sound.requestTime);
    FireFrameworkEvent(this, PlaySoundSuccessEventArgs::Create(serialId, sound.assetName, sound.groupName,
                                                               duration, std::move(sound.userData)));
}

// The common way out for every failure: it logs a warning and fires the event. The user data is
// moved into the event, so callers must return without using it again.
void SoundComponent::Fail(int serialId, const std::string& assetName, const std::string& groupName,
                          PlaySoundErrorCode code, const std::string& message, ObjectRef userData) {
    Log::Warning("Play sound failure, asset '{0}', sound group '{1}', error code '{2}', error message '{3}'.",
                 assetName, groupName, PlaySoundErrorCodeName(code), message);
    FireFrameworkEvent(this, PlaySoundFailureEventArgs::Create(serialId, assetName, groupName, code, message,
                                                               std::move(userData)));
}

SoundAgent* SoundComponent::FindAgent(int serialId) const {
    // A free agent has serial id 0, so a search for 0 could otherwise return a slot that holds no
    // sound.
    if (serialId <= 0)
        return nullptr;
    for (const auto& group : groups_)
        if (SoundAgent* agent = group->FindAgent(serialId))
            return agent;
    return nullptr;
}

// Looks among the loading sounds first, then the agents. A sound still loading is dropped without
// an event and its fade time is not used. False means the id is unknown or its sound is already
// over.
bool SoundComponent::StopSound(int serialId, float fadeOutSeconds) {
    if (auto it = loading_.find(serialId); it != loading_.end()) {
        // The request is cancelled while the entry is still in the map, since the iterator can not
        // be used once the node is extracted.
        if (auto* loader = world().FindService<engine::AssetLoader>())
            loader->Cancel(it->second.loaderRequest);
        KeepLoadNode(loading_.extract(it));
        return true;
    }
    if (SoundAgent* agent = FindAgent(serialId)) {
        agent->Stop(fadeOutSeconds);
        return true;
    }
    return false;
}

void SoundComponent::StopAllLoadedSounds(float fadeOutSeconds) {
    for (auto& group : groups_)
        group->StopAllLoadedSounds(fadeOutSeconds);
}

// Cancels every pending request before dropping the entries; no failure events are fired for them.
void SoundComponent::StopAllLoadingSounds() {
    if (auto* loader = world().FindService<engine::AssetLoader>())
        for (const auto& [serialId, sound] : loading_)
            loader->Cancel(sound.loaderRequest);
    loading_.clear();
}

std::vector<int> SoundComponent::GetAllLoadingSoundSerialIds() const {
    std::vector<int> ids;
    for (const auto& [serialId, sound] : loading_)
        ids.push_back(serialId);
    // Serial ids grow with each request, so sorting gives request order whatever order the map
    // has.
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Works only on sounds an agent holds: one that is still loading gives false and will start as
// usual.
bool SoundComponent::PauseSound(int serialId, float fadeOutSeconds) {
    SoundAgent* agent = FindAgent(serialId);
    return agent && agent->Pause(fadeOutSeconds);
}

bool SoundComponent::ResumeSound(int serialId, float fadeInSeconds) {
    SoundAgent* agent = FindAgent(serialId);
    return agent && agent->Resume(fadeInSeconds);
}

// The backend goes first, so a voice that ends in this step is seen by its agent's update in the
// same frame and the agent becomes free. Only real time is used; the scaled time is ignored.
void SoundComponent::FrameworkUpdate(float, float realElapseSeconds) {
    Audio().Update(realElapseSeconds);
    for (auto& group : groups_)
        for (auto& agent : group->agents_)
            agent->Update(realElapseSeconds);
}

}  // namespace framework
