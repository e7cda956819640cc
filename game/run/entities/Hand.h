// The hand the player steers: it runs down the road carrying the frimble chain, held inside the
// road's borders, recoils when a trap hits the chain, shows the chain's worth on its coin tag and
// picks up loose frimbles and road pickups it touches.
#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"
#include "game/run/entities/HandData.h"
#include "game/shell/entity/Entity.h"

namespace frimble {

class Hand : public Entity {
public:
    static constexpr float kRunningControlParam = 0.7f;
    static constexpr int kRecoilSteps = 100;
    static constexpr float kRecoilStep = 0.02f;
    static constexpr int kCameraPointTypeId = 40001;

    // Null before a valid show.
    HandData* Data() const { return data.Get(); }
    engine::Rigidbody* CachedRigidbody() const { return cachedRigidbody.Get(); }

    void Play();
    void StopControl();
    void Stop();
    // Runs backwards at once and ramps back to full speed over 100 frames; a new recoil restarts it.
    void Back();
    // The coin tag reads "$<coin>".
    void RefreshTempCoin(int coin);
    void PlayAddCoinEffect(int addCoinValue);
    void ShowCoinTag();
    void HideCoinTag();
    void PlayIdleAnimation();
    void PlayEndAnimation();
    void PlaySuccessAnimation();

protected:
    void OnShow(const framework::ObjectRef& userData) override;
    void OnHide(bool isShutdown, const framework::ObjectRef& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void ShowCameraPoint();
    void PlayClip(int index);
    engine::Task<void> RecoilAsync(engine::WeakRef<Hand> self, engine::CancellationToken token);

    engine::WeakRef<HandData> data;
    engine::WeakRef<engine::Rigidbody> cachedRigidbody;
    engine::CancellationTokenSource cts;
};

}  // namespace frimble
