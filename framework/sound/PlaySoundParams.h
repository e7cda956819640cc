// How one sound is played: where in the clip it starts, looping, its priority against the other
// sounds of its group, its volume within the group, fade-in, pitch and 3D settings. The game takes
// one from the reference pool with Create(); PlaySound reads it and hands it back to the pool.
#pragma once

#include "framework/core/ReferencePool.h"

namespace framework {

class PlaySoundParams final : public IReference {
public:
    static constexpr float DefaultTime = 0.0f;
    static constexpr bool DefaultMute = false;
    static constexpr bool DefaultLoop = false;
    static constexpr int DefaultPriority = 0;
    static constexpr float DefaultVolume = 1.0f;
    static constexpr float DefaultFadeInSeconds = 0.0f;
    static constexpr float DefaultPitch = 1.0f;
    static constexpr float DefaultPanStereo = 0.0f;
    static constexpr float DefaultSpatialBlend = 0.0f;
    static constexpr float DefaultMaxDistance = 100.0f;
    static constexpr float DefaultDopplerLevel = 1.0f;

    // A pooled instance with the defaults.
    static PlaySoundParams* Create() { return ReferencePool::Acquire<PlaySoundParams>(); }

    float Time = DefaultTime;  // seconds into the clip where playing starts
    bool MuteInSoundGroup = DefaultMute;
    bool Loop = DefaultLoop;
    int Priority = DefaultPriority;  // a higher one may take the agent of a lower one
    float VolumeInSoundGroup = DefaultVolume;
    float FadeInSeconds = DefaultFadeInSeconds;
    float Pitch = DefaultPitch;
    // The backends play in 2D: pan, distance and Doppler are kept for the game to read but not heard.
    float PanStereo = DefaultPanStereo;
    float SpatialBlend = DefaultSpatialBlend;
    float MaxDistance = DefaultMaxDistance;
    float DopplerLevel = DefaultDopplerLevel;

    void Clear() override { *this = PlaySoundParams(); }
};

}  // namespace framework
