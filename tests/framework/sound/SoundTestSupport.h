// A world with the framework object and a sound component over an audio backend that plays
// nothing and records every call, plus a scratch asset root with a few sound files.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/loop/World.h"
#include "framework/base/BaseComponent.h"
#include "framework/event/EventComponent.h"
#include "framework/sound/SoundComponent.h"
#include "tests/framework/FrameworkFixture.h"

namespace framework::testing {

// A path goes into LoadClip and comes back as a clip handle, then Play turns the clip into a voice
// handle that keys `voices`. Tests read the public fields and can change them to steer what the
// caller sees. No voice ends by itself here: `playing` turns false through Stop or when a test
// sets it.
class RecordingAudio final : public engine::IAudioBackend {
public:
    struct Voice {
        engine::AudioClipHandle clip = 0;
        engine::AudioPlayParams params;
        // Starts as `params.volume` and then follows SetVolume, while `params` keeps what Play was
        // given.
        float volume = 0;
        bool playing = true;
    };
    struct StopCall {
        engine::AudioVoiceHandle voice;
        float fadeOutSeconds;
    };

    std::vector<std::string> loads;  // file paths, in call order
    std::set<std::string> unreadable;
    std::map<engine::AudioClipHandle, std::string> clips;
    std::map<engine::AudioVoiceHandle, Voice> voices;
    std::vector<engine::AudioVoiceHandle> plays;
    std::vector<StopCall> stops;
    std::vector<engine::AudioClipHandle> unloads;
    float clipLength = 2.0f;
    float updatedSeconds = 0;

    // A refused path is still listed in `loads` but gets no entry in `clips`.
    engine::AudioClipHandle LoadClip(const std::string& filePath, std::string& error) override {
        loads.push_back(filePath);
        // Matches on the end of the path, so the entry "broken.wav" refuses
        // "Assets/GameMain/Sounds/broken.wav".
        for (const std::string& bad : unreadable)
            if (filePath.ends_with(bad)) {
                error = "not a clip";
                return 0;
            }
        // Zero means failure, so handles start at 1. UnloadClip erases nothing from `clips`, so a
        // handle is not given out twice.
        int handle = static_cast<int>(clips.size()) + 1;
        clips[handle] = filePath;
        return handle;
    }
    void UnloadClip(engine::AudioClipHandle clip) override { unloads.push_back(clip); }
    float ClipLengthSeconds(engine::AudioClipHandle) const override { return clipLength; }
    engine::AudioVoiceHandle Play(engine::AudioClipHandle clip,
                                  const engine::AudioPlayParams& params) override {
        // Taken before the push: the first voice is 100, the second 101. The first clip is 1, so
        // mixing up the two kinds of handle shows in a small test.
        int handle = static_cast<int>(plays.size()) + 100;
        voices[handle] = Voice{clip, params, params.volume, true};
        plays.push_back(handle);
        return handle;
    }
    void Stop(engine::AudioVoiceHandle voice, float fadeOutSeconds) override {
        stops.push_back({voice, fadeOutSeconds});
        // The voice counts as stopped at once, even with a fade; the fade time is only recorded.
        voices[voice].playing = false;
    }
    void SetVolume(engine::AudioVoiceHandle voice, float volume) override { voices[voice].volume = volume; }
    bool IsPlaying(engine::AudioVoiceHandle voice) const override {
        // A lookup that inserts nothing: an unknown handle reads as not playing.
        auto it = voices.find(voice);
        return it != voices.end() && it->second.playing;
    }
    void SetListenerVolume(float) override {}
    float ListenerVolume() const override { return 1.0f; }
    void Update(float realDeltaSeconds) override { updatedSeconds += realDeltaSeconds; }

    // The voice started by the n-th Play call.
    Voice& PlayedVoice(size_t n) { return voices.at(plays.at(n)); }
};

struct SoundResults {
    struct Success {
        int serialId;
        std::string asset;
        std::string group;
        ObjectRef userData;
        int64_t frame;
    };
    struct Failure {
        int serialId;
        std::string asset;
        PlaySoundErrorCode code;
        std::string message;
        ObjectRef userData;
    };
    std::vector<Success> successes;
    std::vector<Failure> failures;

    // Both handlers capture `this`, so the object has to stay at one address while it is
    // subscribed.
    SoundResults(EventComponent& events, engine::World& world) {
        events.Subscribe(PlaySoundSuccessEventArgs::EventId(),
                         [this, &world](const ObjectRef&, const EventArgs& e) {
                             const auto& s = static_cast<const PlaySoundSuccessEventArgs&>(e);
                             // The frame count is read on delivery, so `frame` tells when the
                             // event arrived, not when the sound was requested.
                             successes.push_back({s.SerialId(), s.SoundAssetName(), s.SoundGroupName(),
                                                  s.UserData(), world.time().frameCount});
                         });
        events.Subscribe(PlaySoundFailureEventArgs::EventId(), [this](const ObjectRef&, const EventArgs& e) {
            const auto& f = static_cast<const PlaySoundFailureEventArgs&>(e);
            failures.push_back(
                {f.SerialId(), f.SoundAssetName(), f.ErrorCode(), f.ErrorMessage(), f.UserData()});
        });
    }
};

struct SoundWorld {
    // `assets` and `audio` stand before `scene` because its construction takes the folder's path
    // and the backend's address; they are also destroyed after it.
    TempFolder assets;
    RecordingAudio audio;
    FrameworkWorld scene;
    engine::World& world = scene.world;
    engine::GameObject& root = scene.root;
    BaseComponent& base = scene.base;
    EventComponent& events = scene.events;
    SoundComponent& sound = scene.Add<SoundComponent>();
    // Has to follow `events` and `world`, which are bound from `scene`.
    SoundResults results{events, world};

    // With `withAudio` false the scene receives a null backend in place of `audio`.
    explicit SoundWorld(bool withAudio = true)
        : scene({.audio = withAudio ? &audio : nullptr, .assetRoots = engine::AssetRoots({assets.path()})}) {
        // A few bytes are enough, as the recording backend judges a clip by its path alone.
        // "broken.wav" loads like the others until a test adds it to `unreadable`.
        for (const char* name : {"jump.wav", "coin.wav", "music.wav", "broken.wav"})
            assets.Write(std::string("Assets/GameMain/Sounds/") + name, "RIFF");
    }
    void Step(int frames = 1) { scene.Step(frames); }
};

inline std::string SoundAsset(const std::string& name) {
    return "Assets/GameMain/Sounds/" + name;
}

}  // namespace framework::testing
