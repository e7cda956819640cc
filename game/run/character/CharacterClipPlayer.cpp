/*
 * Plays the character's clips through one shared clip player and chains one-shots to the clip that
 * follows them. Init must come first; until then, or once the player is gone, the play calls do
 * nothing. Looping clips go through Play, one-shots through PlayThen, which hangs the follow-up on
 * the end of the state it started.
 */
#include "game/run/character/CharacterClipPlayer.h"

namespace frimble {

void CharacterClipPlayer::Init(engine::ClipPlayer* component) {
    clipComponent = component;
    // The mask is read here once, so avatarMask has to be set before Init.
    if (component)
        component->GetLayer(1).SetMask(avatarMask);
}

void CharacterClipPlayer::Play(const engine::ClipTransition& transition) {
    engine::ClipPlayer* player = clipComponent.Get();
    if (!player || !transition.HasClip())
        return;
    player->Play(transition, kFadeSeconds, engine::FadeMode::FromStart);
}

void CharacterClipPlayer::PlayThen(const engine::ClipTransition& transition, engine::FadeMode mode,
                                   void (CharacterClipPlayer::*next)()) {
    engine::ClipPlayer* player = clipComponent.Get();
    // Without a clip there is nothing whose end could hand over.
    if (!player || !transition.HasClip())
        return;
    engine::ClipState* state = player->Play(transition, kOneShotFadeSeconds, mode);
    if (!state)
        return;
    // The callback lives in the clip state and may outlast this object, so it holds a weak
    // reference and does nothing once the object is gone.
    engine::WeakRef<CharacterClipPlayer> self(this);
    state->SetOnEnd([self, next] {
        if (CharacterClipPlayer* owner = self.Get())
            (owner->*next)();
    });
}

void CharacterClipPlayer::PlayFire() {
    PlayThen(fire, engine::FadeMode::FixedSpeed, &CharacterClipPlayer::PlayIdle);
}

void CharacterClipPlayer::PlayCrash() {
    PlayThen(crash, engine::FadeMode::FromStart, &CharacterClipPlayer::PlayRun);
}

void CharacterClipPlayer::PlayMove() {
    engine::ClipPlayer* player = clipComponent.Get();
    if (!player || !moveMixer.HasClip())
        return;
    // The state is kept so that SetMoveMixerParam can steer the blend; before the first PlayMove
    // that call has no effect.
    moveState = player->Play(moveMixer);
}

void CharacterClipPlayer::SetMoveMixerParam(float param) {
    if (engine::ClipState* state = moveState.Get())
        state->set_parameter(param);
}

}  // namespace frimble
