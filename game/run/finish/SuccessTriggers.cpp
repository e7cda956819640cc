/*
 * Turns contacts along the finish road into the steps of the ending. Every handler first reads the
 * tag on the other collider and goes from its owner to the hand or frimble, ignoring contacts of
 * another kind. Acting once is done in two ways: the start, camera stop and end triggers switch
 * their whole object off, the text triggers only their collider, and Init reverses it. The
 * force-fly trigger stays on and relies on the live check to take a part a single time.
 */
#include "game/run/finish/SuccessTriggers.h"

#include "engine/async/Async.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "framework/core/Variable.h"
#include "framework/data/DataNodeComponent.h"
#include "framework/event/EventComponent.h"
#include "game/progress/CoinComponent.h"
#include "game/run/GameComponent.h"
#include "game/run/chain/FrimbleInfo.h"
#include "game/run/entities/CameraPoint.h"
#include "game/run/entities/Frimble.h"
#include "game/run/entities/Hand.h"
#include "game/run/finish/SuccessBigManManager.h"
#include "game/run/finish/SuccessRoadInfo.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"
#include "game/shell/VibrationComponent.h"
#include "game/shell/entity/EntityOutput.h"
#include "game/shell/events/GameEndEventArgs.h"

namespace frimble {

namespace {

const EntityOutput* OutputOf(const engine::Collider& other, EntityOutputType type) {
    const EntityOutput* output = other.gameObject().GetComponent<EntityOutput>();
    return output && output->OutputType() == type ? output : nullptr;
}

CameraPoint* FindCameraPoint() {
    framework::DataNodeComponent* nodes = GameEntry::DataNode.Get();
    if (!nodes)
        return nullptr;
    return nodes->GetDataValue<framework::VarObject>(Constant::DataNode::CameraPointEntityLogic)
        .As<CameraPoint>();
}

void LightImpact() {
    if (VibrationComponent* vibration = GameEntry::Vibration.Get())
        vibration->PlayVibration(sdk::HapticType::LightImpact);
}

}  // namespace

Hand* SuccessTrigger::HandOf(const engine::Collider& other) {
    const EntityOutput* output = OutputOf(other, EntityOutputType::Hand);
    const engine::Transform* owner = output ? output->Owner() : nullptr;
    return owner ? owner->gameObject().GetComponent<Hand>() : nullptr;
}

bool SuccessTrigger::IsFrimble(const engine::Collider& other) {
    return OutputOf(other, EntityOutputType::Frimble) != nullptr;
}

// A part without info is refused like a taken one, so callers need to test for null alone.
Frimble* SuccessTrigger::LiveFrimbleOf(const engine::Collider& other) {
    const EntityOutput* output = OutputOf(other, EntityOutputType::Frimble);
    const engine::Transform* owner = output ? output->Owner() : nullptr;
    Frimble* part = owner ? owner->gameObject().GetComponent<Frimble>() : nullptr;
    // A part already on its way to a target keeps its tag; it must not be sent a second time.
    const FrimbleInfo* info = part ? part->Info() : nullptr;
    return info && !info->isDeath ? part : nullptr;
}

void SuccessStartTrigger::OnTriggerEnter(engine::Collider& other) {
    // A frimble starts the ending even if it is already taken, as IsFrimble does not look at its
    // state.
    if (!HandOf(other) && !IsFrimble(other))
        return;
    GameComponent* game = GameEntry::Game.Get();
    // The base coin is stored before the later triggers take parts out of the chain, and as 0 when
    // there is no game.
    if (CoinComponent* coins = GameEntry::Coin.Get())
        coins->SetLevelBaseCoin(game ? game->GetCurrentCoinValue() : 0);
    if (game)
        game->SuccessWithStartPlay();
    // Off at once, or the next part of the chain would start the ending again and overwrite the
    // base coin.
    gameObject().SetActive(false);
    if (CameraPoint* point = FindCameraPoint())
        point->ChangeToFollowCamera(CameraType::MainEnd1, 1.0f);
}

void SuccessStopCameraTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!HandOf(other))
        return;
    if (CameraPoint* point = FindCameraPoint())
        point->Free();
    gameObject().SetActive(false);
}

void SuccessText1Trigger::Init() {
    if (engine::Collider* collider = trigger.Get())
        collider->set_enabled(true);
}

void SuccessText1Trigger::OnTriggerEnter(engine::Collider& other) {
    Frimble* part = LiveFrimbleOf(other);
    // A taken part is turned away before the collider goes off, so it does not use up the trigger.
    if (!part)
        return;
    if (engine::Collider* collider = trigger.Get())
        collider->set_enabled(false);
    if (SuccessRoadInfo* road = info.Get())
        road->MoveFrimble(part);
    LightImpact();
}

void SuccessText2Trigger::Init() {
    if (engine::Collider* collider = trigger.Get())
        collider->set_enabled(true);
}

void SuccessText2Trigger::OnTriggerEnter(engine::Collider& other) {
    if (!HandOf(other))
        return;
    Breath().Forget();
    if (engine::Collider* collider = trigger.Get())
        collider->set_enabled(false);
    LightImpact();
}

engine::Task<void> SuccessText2Trigger::Breath() {
    // Held weakly because the sign may be gone after the 0.2 s wait; without a parent there is
    // nothing to puff.
    engine::WeakRef<engine::Transform> sign = transform().parent();
    if (!sign)
        co_return;
    engine::DoScaleX(*sign, kBreathScale, 0.2f);
    co_await engine::DelaySeconds(0.2f);
    if (engine::Transform* parent = sign.Get())
        engine::DoScaleX(*parent, 1.0f, 0.5f);
}

void SuccessForceFlyTrigger::OnTriggerEnter(engine::Collider& other) {
    Frimble* part = LiveFrimbleOf(other);
    if (!part)
        return;
    // The part is still shown when Eat gets it below: a flight hides its part 900 ms after its
    // start at the earliest.
    if (SuccessRoadInfo* road = info.Get())
        road->MoveFrimble(part);
    if (SuccessBigManManager* eater = bigMan.Get())
        eater->Eat(part);
}

void SuccessEndTrigger::OnTriggerEnter(engine::Collider& other) {
    Hand* hand = HandOf(other);
    if (!hand)
        return;
    hand->HideSelf();
    if (SuccessBigManManager* eater = bigMan.Get())
        eater->End();
    gameObject().SetActive(false);
    // Goes last, once the hand is told to hide, the eater to finish and the trigger is off.
    if (framework::EventComponent* events = GameEntry::Event.Get())
        events->Fire(this, GameEndEventArgs::Create());
}

}  // namespace frimble
