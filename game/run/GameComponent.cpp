#include "game/run/GameComponent.h"

#include "engine/async/Async.h"
#include "engine/tween/Tweens.h"
#include "framework/event/EventComponent.h"
#include "game/run/LevelComponent.h"
#include "game/run/SettleComponent.h"
#include "game/run/entities/Hand.h"
#include "game/services/SDKComponent.h"
#include "game/shell/GameEntry.h"
#include "game/shell/events/GameEndEventArgs.h"
#include "game/shell/events/GameStartEventArgs.h"

namespace frimble {

void GameComponent::Start() {
    if (framework::EventComponent* events = GameEntry::Event.Get()) {
        events->Subscribe(GameStartEventArgs::EventId(), this, &GameComponent::OnGameStart);
        events->Subscribe(GameEndEventArgs::EventId(), this, &GameComponent::OnGameEnd);
        subscribed_ = true;
    }
    levelControl.Awake();
    frimbleControl.Awake();
}

void GameComponent::OnDestroy() {
    framework::EventComponent* events = GameEntry::Event.Get();
    if (events && subscribed_) {
        events->Unsubscribe(GameStartEventArgs::EventId(), this, &GameComponent::OnGameStart);
        events->Unsubscribe(GameEndEventArgs::EventId(), this, &GameComponent::OnGameEnd);
    }
    subscribed_ = false;
    frimbleControl.UnsubscribeEvent();
}

void GameComponent::Update() {
    if (isGameStart)
        frimbleControl.Move();
}

void GameComponent::Init() {
    isGameStart = false;
    isGameEnd = false;
    ++runSerial_;
    frimbleControl.Init();
}

void GameComponent::Create() {
    frimbleControl.CreateFrimble(kBasePoint);
    levelControl.CreateLevel();
}

void GameComponent::OnGameStart(const framework::ObjectRef&, const framework::EventArgs&) {
    StartAsync(this, runSerial_).Forget();
}

void GameComponent::OnGameEnd(const framework::ObjectRef&, const framework::EventArgs&) {
    isGameEnd = true;
}

engine::Task<void> GameComponent::StartAsync(engine::WeakRef<GameComponent> self, uint64_t run) {
    co_await engine::Delay(kStartDelayMilliseconds);
    // A tap can come before the hand has finished showing: the run waits for it, so that the hand
    // always gets its running factors. A return to the menu in the meantime calls this start off.
    // The wait reads this frame's own handle rather than a copy: this compiler may destroy a
    // co_await operand's captures twice, and a copied handle would give up its hold on the
    // component twice.
    co_await engine::WaitUntil([&self, run] { return !self || self->runSerial_ != run || self->GetHand(); });
    if (!self || self->runSerial_ != run)
        co_return;
    self->isGameStart = true;
    self->frimbleControl.Play();
}

void GameComponent::SuccessWithStartPlay() {
    NotCompleteAsync(this).Forget();
    frimbleControl.SendFrimbleMission();
    if (SDKComponent* sdk = GameEntry::SDK.Get())
        sdk->MissionCustom("到达终点", SDKComponent::LevelParameters(LevelComponent::ShownLevel()));
}

engine::Task<void> GameComponent::NotCompleteAsync(engine::WeakRef<GameComponent> self) {
    self->frimbleControl.StopControl();
    co_await engine::NextFrame();
    if (!self)
        co_return;
    if (Hand* hand = self->GetHand())
        engine::DoMoveX(hand->CachedTransform(), 0.0f, kCentreSeconds, engine::Ease::Linear);
}

void GameComponent::SuccessWithComplete() {
    CompleteAsync(this).Forget();
}

engine::Task<void> GameComponent::CompleteAsync(engine::WeakRef<GameComponent>) {
    co_await engine::NextFrame();
    if (SettleComponent* settle = GameEntry::Settle.Get()) {
        settle->SetIsSuccess();
        settle->PlaySettle();
    }
}

}  // namespace frimble
