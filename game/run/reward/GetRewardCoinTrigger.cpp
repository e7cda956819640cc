/*
 * Turns coin gains into popup events that carry the running total instead of the single gain. The
 * auto-clear behaviour passes gains to the trigger that its Start found on the same object, and
 * zeroes that total after a pause.
 */
#include "game/run/reward/GetRewardCoinTrigger.h"

#include "engine/loop/World.h"
#include "engine/scene/GameObject.h"
#include "framework/event/EventComponent.h"
#include "game/shell/GameEntry.h"
#include "game/shell/events/CustomEventArgs.h"
#include "game/shell/events/GetRewardCoinEffectData.h"

namespace frimble {

void GetRewardCoinTrigger::AddCoin(int value) {
    // Added before the event component is looked up, so the gain counts even when no event can be
    // fired. Gains of 5 and 3 show 5, then 8.
    collectionCoin += value;
    const engine::Transform* point = createCoinPoint.Get();
    const engine::Vector3 pos = point ? point->position() : transform().position();
    framework::EventComponent* events = GameEntry::Event.Get();
    if (!events)
        return;
    events->Fire(this, CustomEventArgs<GetRewardCoinEffectData>::Create(
                           CustomEventId::GetRewardCoin,
                           GetRewardCoinEffectData::Create(collectionCoin, pos, kPopupSeconds)));
}

void GetRewardCoinTriggerAutoClear::Start() {
    getRewardCoinTrigger = gameObject().GetComponent<GetRewardCoinTrigger>();
}

void GetRewardCoinTriggerAutoClear::AddCoin(int value) {
    if (GetRewardCoinTrigger* trigger = getRewardCoinTrigger.Get())
        trigger->AddCoin(value);
    // Each gain restarts the pause, so a steady flow of coins keeps its total.
    curSecond = 0;
}

void GetRewardCoinTriggerAutoClear::Update() {
    curSecond += world().time().deltaTime;
    if (curSecond > kClearSeconds) {
        curSecond = 0;
        if (GetRewardCoinTrigger* trigger = getRewardCoinTrigger.Get())
            trigger->collectionCoin = 0;
    }
}

}  // namespace frimble
