// Sits on a rewarded-advert button inside a form: while the facade sees no rewarded advert ready
// it shows a mask and a turning spinner over the button, and once one is ready the button's ready
// content. Each activation starts in the loading view and checks the facade every frame.
#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

namespace frimble {

class AdsLoadingState final : public engine::Behaviour {
public:
    static constexpr float kTurnSeconds = 1.0f;

    engine::WeakRef<engine::Transform> loading;      // the spinner
    engine::WeakRef<engine::Transform> loadSuccess;  // the ready content
    engine::WeakRef<engine::Transform> mask;         // blocks the button while loading

    bool IsLoadSuccess() const { return isLoadSuccess_; }
    // Stores and refreshes the view on a change.
    void SetIsLoadSuccess(bool value);

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    static engine::Task<void> Spin(engine::WeakRef<AdsLoadingState> self, engine::CancellationToken token);
    void Refresh();

    engine::CancellationTokenSource cts_;
    bool isLoadSuccess_ = false;
};

}  // namespace frimble
