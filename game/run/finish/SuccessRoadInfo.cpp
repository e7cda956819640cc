/*
 * Runs the flights of the finish on one shared index, targetId. Init sets it to zero and resets
 * the road's parts; each customer flight then moves it on by one until it rests on the last slot,
 * the mouth, where all further parts go. The flights are coroutines nobody waits for, so several
 * can overlap, and after a wait each looks its part up again before touching it. Without Init a
 * new run would continue from the previous run's target.
 */
#include "game/run/finish/SuccessRoadInfo.h"

#include <memory>

#include "engine/async/Async.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "framework/entity/EntityComponent.h"
#include "framework/event/EventComponent.h"
#include "framework/sound/SoundComponent.h"
#include "game/progress/CoinComponent.h"
#include "game/run/GameComponent.h"
#include "game/run/entities/EffectData.h"
#include "game/run/entities/Frimble.h"
#include "game/run/entities/Hand.h"
#include "game/run/finish/ISuccessRoad.h"
#include "game/shell/GameEntry.h"
#include "game/shell/entity/EntityExtension.h"
#include "game/shell/events/CustomEventArgs.h"
#include "game/shell/events/GetRewardCoinEffectData.h"
#include "game/shell/sound/SoundExtension.h"

namespace frimble {

void SuccessRoadInfo::Init() {
    targetId = 0;
    // The true argument takes in inactive children: some triggers switch their own object off when
    // used and could not be re-armed otherwise.
    for (ISuccessRoad* part : gameObject().GetComponentsInChildren<ISuccessRoad>(true))
        part->Init();
    if (engine::Transform* stack = money.Get())
        engine::DoLocalMoveY(*stack, 0.0f, 0.0f);
    for (const auto& customer : characterClipPlayerGroup)
        PlayClipWithId(customer.Get(), clipCollection.Get(), kIdleClip);
}

void SuccessRoadInfo::MoveFrimble(Frimble* frimble) {
    if (!frimble)
        return;
    MoveFrimbleAsync(frimble).Forget();
    PlayHappyAnimation();
}

void SuccessRoadInfo::PlayHappyAnimation() {
    if (targetId < 0 || targetId >= static_cast<int>(characterClipPlayerGroup.size()))
        return;
    PlayClipWithId(characterClipPlayerGroup[static_cast<size_t>(targetId)].Get(), clipCollection.Get(),
                   kHappyClip);
}

void SuccessRoadInfo::OnInitMouthPoint(engine::Transform* trans) {
    if (frimbleTargetGroup.empty())
        return;
    // Overwrites the last slot instead of adding one, so the list must already hold a slot for the
    // mouth after the customers' targets.
    frimbleTargetGroup.back() = trans;
}

engine::Task<void> SuccessRoadInfo::MoveFrimbleAsync(Frimble* frimble) {
    // After a wait the part is looked up again: a part hidden meanwhile (by the scene change) may
    // already show another frimble.
    const int shownId = frimble->Id();
    const FrimbleInfo* shownInfo = frimble->Info();
    const int count = TargetCount();
    if (count == 0)
        co_return;
    if (targetId >= count)
        targetId = count - 1;
    if (framework::SoundComponent* sound = GameEntry::Sound.Get())
        SoundExtension::PlaySound(*sound, kFlySound);
    if (GameComponent* game = GameEntry::Game.Get())
        game->RemoveFrimble(frimble);

    const engine::Transform* target = frimbleTargetGroup[static_cast<size_t>(targetId)].Get();
    // Position and scale are read once, before any wait; an empty slot sends the part to the
    // road's root at scale 1.
    const engine::Vector3 to = target ? target->position() : transform().position();
    const engine::Vector3 scale = target ? target->localScale() : engine::Vector3::One();
    engine::Transform& part = frimble->CachedTransform();
    // targetId still names this flight's target here: target 0 shows 5 and target 2 shows 15.
    if (framework::EventComponent* events = GameEntry::Event.Get())
        events->Fire(this,
                     CustomEventArgs<GetRewardCoinEffectData>::Create(
                         CustomEventId::GetRewardCoin,
                         GetRewardCoinEffectData::Create(targetId * kPopupStep + kPopupStep,
                                                         part.position() + kPopupOffset, kPopupSeconds)));

    // The fall starts 500 ms in and lasts 0.4 s, so it ends with the second wait, 900 ms after the
    // start, when the part is swallowed.
    if (targetId == count - 1) {
        engine::DoMoveX(part, to.x, 0.5f, engine::Ease::Linear);
        engine::DoMoveZ(part, to.z, 1.0f, engine::Ease::Linear);
        engine::DoMoveY(part, to.y + kArcHeight, 0.6f, engine::Ease::Linear);
        engine::DoScale(part, scale, 1.0f, engine::Ease::Linear);
        co_await engine::Delay(kMouthFallMilliseconds);
        if (Frimble* falling = Frimble::ShownPart(shownId, shownInfo))
            engine::DoMoveY(falling->CachedTransform(), to.y, 0.4f, engine::Ease::Linear);
        co_await engine::Delay(kMouthSwallowMilliseconds);
        Frimble* eaten = Frimble::ShownPart(shownId, shownInfo);
        if (!eaten)
            co_return;
        // Value and position are taken before HideSelf, since a hidden part may be shown again as
        // another frimble.
        const int value = eaten->GetCoinValue();
        if (framework::EntityComponent* entities = GameEntry::Entity.Get()) {
            auto effect = std::make_shared<EffectData>(EntityExtension::GenerateSerialId(*entities),
                                                       kEatenEffectId, kEatenEffectSeconds);
            effect->SetPosition(eaten->CachedTransform().position());
            EntityExtension::ShowEffect(*entities, std::move(effect));
        }
        eaten->HideSelf();
        if (CoinComponent* coins = GameEntry::Coin.Get())
            coins->AddCoin(value);
        co_return;
    }

    // Moved on before the wait, so a part arriving during these 250 ms gets the next target.
    ++targetId;
    engine::DoMoveX(part, to.x, 0.5f, engine::Ease::Linear);
    engine::DoMoveZ(part, to.z, 0.5f, engine::Ease::Linear);
    engine::DoMoveY(part, to.y + kArcHeight, 0.45f, engine::Ease::Linear);
    engine::DoScale(part, scale, 0.5f, engine::Ease::Linear);
    co_await engine::Delay(kCustomerLandMilliseconds);
    Frimble* served = Frimble::ShownPart(shownId, shownInfo);
    if (!served)
        co_return;
    // The descent takes 0.25 s from the 250 ms mark, so it lands at 0.5 s together with the
    // sideways moves and the scaling.
    engine::DoMoveY(served->CachedTransform(), to.y, 0.25f, engine::Ease::Linear);
    if (CoinComponent* coins = GameEntry::Coin.Get())
        coins->AddCoin(served->GetCoinValue());
}

void SuccessRoadInfo::PlayEnd(Hand* hand) {
    PlayEndAsync(this, hand).Forget();
}

// Static, with weak references of its own, so a road or hand destroyed during a wait is noticed
// and skipped. A hand missing at the start ends it without completing the game; one lost later
// does not.
engine::Task<void> SuccessRoadInfo::PlayEndAsync(engine::WeakRef<SuccessRoadInfo> self,
                                                 engine::WeakRef<Hand> hand) {
    if (!hand)
        co_return;
    hand->Stop();
    hand->PlayEndAnimation();
    hand->HideCoinTag();
    co_await engine::Delay(500);
    const CoinComponent* coins = GameEntry::Coin.Get();
    const int baseCoin = coins ? coins->GetLevelBaseCoin() : 0;
    if (baseCoin >= 1 && self && hand) {
        // For 10 base coins the height is 7 units and the ride takes 0.14 s.
        const float height = static_cast<float>(baseCoin) * kMoneyHeightPerCoin;
        const float seconds = height * kMoneySecondsPerUnit;
        if (engine::Transform* stack = self->money.Get())
            engine::DoMoveY(*stack, height, seconds);
        engine::DoMoveY(hand->CachedTransform(), height, seconds);
        co_await engine::DelaySeconds(seconds);
        if (hand)
            hand->PlaySuccessAnimation();
        co_await engine::Delay(1000);
    }
    if (GameComponent* game = GameEntry::Game.Get())
        game->SuccessWithComplete();
}

}  // namespace frimble
