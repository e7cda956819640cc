// The character's clips, played through a clip player with fixed fades: idle, run, death,
// success, failed and jump restart with a 0.1 s fade; fire and crash are one-shots that hand back
// to idle and to run as they end; the move mixer blends move clips by one parameter.
#pragma once

#include <memory>

#include "engine/anim/BodyMask.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/anim/ClipState.h"
#include "engine/anim/ClipTransition.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace frimble {

class CharacterClipPlayer final : public engine::Behaviour {
public:
    static constexpr float kFadeSeconds = 0.1f;
    static constexpr float kOneShotFadeSeconds = 0.05f;

    CharacterClipPlayer() { SetFrameMessages(0); }

    // Ready once it has a clip player to play through.
    bool IsReady() const { return static_cast<bool>(clipComponent); }
    // Plays through `component` from now on, with the body mask on layer 1.
    void Init(engine::ClipPlayer* component);

    // A transition without a clip is not played.
    void Play(const engine::ClipTransition& transition);
    void PlayIdle() { Play(idle); }
    void PlayRun() { Play(run); }
    void PlayJump() { Play(jump); }
    void PlayDeath() { Play(death); }
    void PlaySuccess() { Play(success); }
    void PlayFailed() { Play(failed); }
    // Fire goes on from where it stands (fixed-speed fade) and is followed by idle.
    void PlayFire();
    // Crash starts over and is followed by run.
    void PlayCrash();
    void PlayMove();
    void SetMoveMixerParam(float param);

    engine::WeakRef<engine::ClipPlayer> clipComponent;
    engine::ClipTransition idle, run, death, success, failed, crash, jump, fire;
    engine::LinearMixerTransition moveMixer;
    std::shared_ptr<const engine::BodyMask> avatarMask;

private:
    void PlayThen(const engine::ClipTransition& transition, engine::FadeMode mode,
                  void (CharacterClipPlayer::*next)());

    engine::WeakRef<engine::ClipState> moveState;
};

}  // namespace frimble
