// The run controller: whether a run has started and ended, the frimble chain and the road builder.
// It builds a run's hand, first part and roads when the level scene has loaded, starts the run 100 ms after
// the game-start event, moves the chain every frame, and carries the finish's two hand-offs. Everything else
// reaches the chain through the forwarding operations here.
#pragma once

#include <cstdint>

#include "engine/async/Task.h"
#include "engine/core/Math.h"
#include "framework/base/FrameworkComponent.h"
#include "framework/event/EventComponent.h"
#include "game/run/chain/FrimbleControl.h"
#include "game/run/level/LevelControl.h"

namespace frimble {

class Frimble;
class Hand;

class GameComponent : public framework::FrameworkComponent {
public:
    static constexpr int kStartDelayMilliseconds = 100;
    static constexpr float kCentreSeconds = 0.3f;
    static constexpr engine::Vector3 kBasePoint{0, 0.1f, 0};

    GameComponent() : frimbleControl(*this) { SetFrameMessages(kUpdate); }

    void Init();
    // Builds the hand and the first part, then the level's roads and the finish road.
    void Create();
    bool IsGaming() const { return isGameStart && !isGameEnd; }
    bool IsGameStart() const { return isGameStart; }
    bool IsGameEnd() const { return isGameEnd; }
    // The finish start: steering ends at once, the hand is centred a frame later, reports go out.
    void SuccessWithStartPlay();
    // The finish is over: the run settles a frame later.
    void SuccessWithComplete();

    FrimbleControl& GetFrimbleControl() { return frimbleControl; }
    const FrimbleControl& GetFrimbleControl() const { return frimbleControl; }
    LevelControl& GetLevelControl() { return levelControl; }

    Hand* GetHand() const { return frimbleControl.GetHand(); }
    const std::vector<FrimbleControl::Slot>& FrimbleLowerHalfGroup() const {
        return frimbleControl.FrimbleGroup();
    }
    void SetHand(Hand* part) { frimbleControl.SetHand(part); }
    void SetFrimble(Frimble* part, int id) { frimbleControl.SetFrimble(part, id); }
    void AddFrimble(Frimble* part) { frimbleControl.AddFrimble(part); }
    void PlayFrimbleAddCoinEffect(int addCoinValue) { frimbleControl.PlayFrimbleAddCoinEffect(addCoinValue); }
    void DestroyFrimbleAndDoNext(int id) { frimbleControl.DestroyFrimbleAndDoNext(id); }
    void DropFrimbleAndDoNext(int id) { frimbleControl.DropFrimbleAndDoNext(id); }
    void SellFrimbleAndDoNext(int id, const engine::Vector3& moveDirection) {
        frimbleControl.SellFrimbleAndDoNext(id, moveDirection);
    }
    void RemoveFrimble(Frimble* frimble) { frimbleControl.RemoveFrimble(frimble); }
    void CreateFrimbleWithProp(const engine::Vector3& createPoint) {
        frimbleControl.CreateFrimbleWithProp(createPoint);
    }
    void BackFrimble() { frimbleControl.Back(); }
    int GetCurrentCoinValue() const { return frimbleControl.GetCurrentCoinValue(); }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnGameStart(const framework::ObjectRef& sender, const framework::EventArgs& e);
    void OnGameEnd(const framework::ObjectRef& sender, const framework::EventArgs& e);
    engine::Task<void> StartAsync(engine::WeakRef<GameComponent> self, uint64_t run);
    engine::Task<void> NotCompleteAsync(engine::WeakRef<GameComponent> self);
    engine::Task<void> CompleteAsync(engine::WeakRef<GameComponent> self);

    bool isGameStart = false;
    bool isGameEnd = false;
    FrimbleControl frimbleControl;
    LevelControl levelControl;
    // Counts Init calls, so that a start step left over from an earlier run starts nothing.
    uint64_t runSerial_ = 0;
    bool subscribed_ = false;
};

}  // namespace frimble
