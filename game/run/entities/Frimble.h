// One frimble: the part that the chain moves and that collides, carrying a cone and, once it has
// cream, a top. It stands in the chain, lies loose on the road after a knock, or leaves for good:
// broken by a trap, dropped into a hole, sold at a gate or taken at the finish.
#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/event/EventArgs.h"
#include "game/run/entities/FrimbleData.h"
#include "game/shell/entity/Entity.h"

namespace frimble {

class GameComponent;

class Frimble : public Entity {
public:
    static constexpr int kBrokenEffectId = 50001;
    static constexpr float kBrokenEffectSeconds = 3.0f;
    static constexpr int kSoldCoinCount = 3;

    // Null before a valid show.
    FrimbleData* Data() const { return data.Get(); }
    // Null before a valid show and after the hide.
    FrimbleInfo* Info() const;
    // The part shown as `entityId` when its state is still `info`; null once it has hidden (its state
    // may then belong to another frimble already).
    static Frimble* ShownPart(int entityId, const FrimbleInfo* info);

    int GetCoinValue() const;
    bool IsHaveCream() const;

    // A loose part rejoins the chain at its front.
    void Get();
    // Knocked out of the chain: hops forward onto the road and waits there.
    void Lose();
    // Broken by a trap: a burst, then gone at once.
    void Broken();
    // Into a hole: falls and hides 2 s later.
    void Drop();
    // Through a sell gate: flies off sideways, pays its value half a second later.
    void Sell(const engine::Vector3& moveDirection);
    // Taken at the finish: no longer placed, ignores contacts.
    void Remove();

    void RefreshTempCoin();
    void PlayAddCoinEffect(int addCoinValue);

    // The cone of the player's current cone skin.
    void ShowLower();
    void ShowLower(int resId);
    void ShowUpper(int resId);

    void PlayIdleAnimation();
    void PlayFlowAnimation();
    void PlayChangeAnimation();

    // Where a top goes now: on the cone's rim, or on the part while its cone is still loading.
    engine::Transform* CurrentUpperAttachPoint() const;

    // Places the part behind the one that carries it (the hand for part 0).
    void Move();
    // Move for a game already looked up and started: the chain places all its parts with one look.
    void MoveIn(GameComponent& game);
    // The hand for part 0, else the part one slot behind; null while that one is missing.
    engine::Transform* GetTarget() const;

protected:
    void OnShow(const framework::ObjectRef& userData) override;
    void OnHide(bool isShutdown, const framework::ObjectRef& userData) override;
    void OnAttached(framework::EntityLogic& childEntity, engine::Transform& parentTransform,
                    const framework::ObjectRef& userData) override;
    void SubscribeEvent() override;
    void UnsubscribeEvent() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    // GetTarget for a state and game already looked up.
    static engine::Transform* TargetOf(const FrimbleInfo& info, GameComponent& game);
    void OnChangeSkin(const framework::ObjectRef& sender, const framework::EventArgs& e);
    void ShowLower(int resId, bool addsCoin);
    void PlayClip(int index);
    // The point under the part where its cone sits, and the one on the cone where its top sits.
    engine::Transform* LowerPoint() const;
    engine::Transform* UpperPoint() const;
    // Whether this logic still shows the part it showed as `shownId`.
    bool StillShows(int shownId) const { return Available() && Id() == shownId; }

    engine::Task<void> LoseAsync(engine::WeakRef<Frimble> self, int shownId);
    engine::Task<void> DropAsync(engine::WeakRef<Frimble> self, int shownId);
    // Three coins from the part's place on the screen to the top bar's coin.
    static void FlySoldCoins(const engine::Vector3& worldPosition);
    engine::Task<void> SellAsync(engine::WeakRef<Frimble> self, engine::Vector3 moveDirection,
                                 engine::CancellationToken token);

    engine::WeakRef<FrimbleData> data;
    engine::CancellationTokenSource cts;
};

}  // namespace frimble
