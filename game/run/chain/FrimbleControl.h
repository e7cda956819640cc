// The frimble chain: the hand, the list of parts in front of it (index = part id, 0 on the hand,
// higher ones further ahead), the placement of every part behind the one carrying it each frame,
// the three cascades that take a part out and knock every part in front of it loose, the chain's
// coin sum for the hand's tag, and the per-part report at the finish. Owned by the run controller.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/event/EventComponent.h"

namespace frimble {

class Frimble;
class FrimbleInfo;
class GameComponent;
class Hand;

class FrimbleControl {
public:
    // A place in the chain. It is empty while its part is loading; the entity id and info of the
    // part being loaded are kept so that a cascade reaching it can call the load off.
    struct Slot {
        engine::WeakRef<Frimble> part;
        int loadingEntityId = 0;
        FrimbleInfo* loadingInfo = nullptr;
    };

    static constexpr float kFlowWaveGapSeconds = 0.5f;
    static constexpr int kFlowWaveStepMilliseconds = 100;
    static constexpr int kLastReportedLevel = 3;

    explicit FrimbleControl(GameComponent& owner) : owner_(owner) {}
    ~FrimbleControl();
    FrimbleControl(const FrimbleControl&) = delete;
    FrimbleControl& operator=(const FrimbleControl&) = delete;

    Hand* GetHand() const { return hand_.Get(); }
    const std::vector<Slot>& FrimbleGroup() const { return frimbleGroup_; }
    int Count() const { return static_cast<int>(frimbleGroup_.size()); }
    // The part in slot `id`, or null for an empty slot or an id outside the chain.
    Frimble* PartAt(int id) const {
        return id >= 0 && id < Count() ? frimbleGroup_[static_cast<size_t>(id)].part.Get() : nullptr;
    }

    void SetHand(Hand* part);
    // Puts a part that has shown into its slot; a part whose slot is gone is hidden again.
    void SetFrimble(Frimble* part, int id);
    // Appends a slot and puts the part into it.
    void AddFrimble(Frimble* part);
    // Forgets the hand and empties the list (the scene change hides the entities).
    void Init();
    void Awake();
    void UnsubscribeEvent();

    // Shows the hand at `basePoint` and the parts the chain starts with straight ahead of it.
    void CreateFrimble(const engine::Vector3& basePoint);
    // A new part at a pickup's place, with the flow wave that greets it.
    void CreateFrimbleWithProp(const engine::Vector3& createPoint);
    // Places every part of the chain; allocates nothing.
    void Move();

    void DestroyFrimbleAndDoNext(int id);
    void DropFrimbleAndDoNext(int id);
    void SellFrimbleAndDoNext(int id, const engine::Vector3& moveDirection);
    void RemoveFrimble(Frimble* frimble);

    int GetCurrentCoinValue() const;
    void RefreshTempCoin();
    void PlayFrimbleAddCoinEffect(int addCoinValue);

    void Play();
    void Stop();
    void StopControl();
    void Back();

    void SendFrimbleMission();

private:
    enum class Cascade { Break, Drop, Sell };

    // Appends an empty slot and shows a new part for it at `position`; returns the entity id.
    int ShowNewPart(const engine::Vector3& position);
    void RunCascade(int id, Cascade kind, const engine::Vector3& moveDirection);
    // Calls off the load of an empty slot's part.
    void AbandonLoad(Slot& slot);
    void OnRefreshTempCoin(const framework::ObjectRef& sender, const framework::EventArgs& e);

    GameComponent& owner_;
    engine::WeakRef<Hand> hand_;
    std::vector<Slot> frimbleGroup_;
    float createWithPropTime_ = 0;
    bool hasFlowWave_ = false;
    framework::SubscriptionId refreshSubscription_ = 0;
};

}  // namespace frimble
