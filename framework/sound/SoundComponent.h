// The sound manager: sound groups of agents, and PlaySound, which loads a clip asynchronously and
// plays it in a later frame, answering with the queued PlaySoundSuccessEventArgs or
// PlaySoundFailureEventArgs. Asset names are resolved with the asset roots of the world's asset
// loader; clips are loaded through the world's audio backend and kept by file path. Without an
// audio backend, SilentAudio keeps the playing state. The component advances the backend (its
// Update, with real seconds) in every framework update, so nothing else should.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/SpareNodes.h"
#include "engine/platform/Backend.h"
#include "framework/base/FrameworkComponent.h"
#include "framework/base/FrameworkModule.h"
#include "framework/core/ObjectRef.h"
#include "framework/sound/PlaySoundParams.h"
#include "framework/sound/SilentAudio.h"
#include "framework/sound/SoundEvents.h"
#include "framework/sound/SoundGroup.h"

namespace framework {

class SoundComponent final : public FrameworkComponent, public IFrameworkModule {
public:
    ~SoundComponent() override;

    // Groups made when the component wakes, as the scene names them, with as many agents as the
    // matching entry of `soundGroupAgentCounts` says (1 where it says nothing).
    std::vector<std::string> soundGroupNames;
    std::vector<int> soundGroupAgentCounts;

    // False (reported) for an empty name or one already used.
    bool AddSoundGroup(const std::string& soundGroupName, bool avoidBeingReplacedBySamePriority = false,
                       bool mute = false, float volume = 1.0f, int agentCount = 1);
    bool HasSoundGroup(const std::string& soundGroupName) const { return GetSoundGroup(soundGroupName); }
    SoundGroup* GetSoundGroup(const std::string& soundGroupName) const;
    size_t SoundGroupCount() const { return groups_.size(); }
    std::vector<SoundGroup*> GetAllSoundGroups() const;

    // Starts loading the clip of `soundAssetName` (asset load `priority`: higher loads first) and
    // answers its serial id; the sound plays in a later frame. `playSoundParams` (null: defaults) is
    // read now and, when it came from the pool, given back to it. A sound bound to `bindEntity`
    // stops when that object is destroyed. Every failure comes as a failure event, never at once.
    int PlaySound(const std::string& soundAssetName, const std::string& soundGroupName, int priority = 0,
                  PlaySoundParams* playSoundParams = nullptr, engine::Object* bindEntity = nullptr,
                  ObjectRef userData = {});

    // Stops a playing sound (fading out over `fadeOutSeconds`) or one still loading, which then never
    // plays and reports nothing. False when the id is neither.
    bool StopSound(int serialId, float fadeOutSeconds = 0.0f);
    void StopAllLoadedSounds(float fadeOutSeconds = 0.0f);
    void StopAllLoadingSounds();
    bool IsLoadingSound(int serialId) const { return loading_.count(serialId) > 0; }
    std::vector<int> GetAllLoadingSoundSerialIds() const;
    // Holding an agent: playing, or paused.
    bool IsPlayingSound(int serialId) const { return FindAgent(serialId) != nullptr; }
    bool PauseSound(int serialId, float fadeOutSeconds = 0.0f);
    bool ResumeSound(int serialId, float fadeInSeconds = 0.0f);

    size_t CachedClipCount() const { return clips_.size(); }
    // The world's audio backend, or the silent one.
    engine::IAudioBackend& Audio();

    void FrameworkUpdate(float elapseSeconds, float realElapseSeconds) override;

protected:
    void OnAwake() override;

private:
    struct LoadingSound {
        std::string assetName;
        std::string groupName;
        PlaySoundParams params;
        engine::WeakRef<engine::Object> binding;
        bool bound = false;
        ObjectRef userData;
        double requestTime = 0;
        int loaderRequest = 0;
    };

    using LoadingMap = std::unordered_map<int, LoadingSound>;

    void CompleteLoad(int serialId);
    void StartLoaded(int serialId, LoadingSound& sound);
    // A finished or stopped load's node goes to spareLoads_ for the next play (its strings keep
    // their room), letting go of what it held.
    void KeepLoadNode(LoadingMap::node_type node);
    // The cached clip of the file, loading it on first use; a zero handle with `error` set otherwise.
    SoundAgent::Clip ClipOf(const std::string& filePath, std::string& error);
    void Fail(int serialId, const std::string& assetName, const std::string& groupName,
              PlaySoundErrorCode code, const std::string& message, ObjectRef userData);
    SoundAgent* FindAgent(int serialId) const;

    SilentAudio silent_;  // first: the groups hold it and go before it
    std::vector<std::unique_ptr<SoundGroup>> groups_;
    LoadingMap loading_;
    engine::SpareNodes<LoadingMap> spareLoads_;  // nodes of finished loads, for the next play
    std::unordered_map<std::string, SoundAgent::Clip> clips_;
    std::string resolvedPath_;  // the file of the sound being started; its room is kept
    int serial_ = 0;
    uint64_t playSequence_ = 0;
};

}  // namespace framework
