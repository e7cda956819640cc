// Tears the previous scene down (effect and interface sounds, entities, the forms of group
// "Default" and those still loading, the scenes the scene manager loaded), loads the scene whose
// row id stands in the procedure data "NextSceneId" and, once it has loaded, enters its procedure:
// the menu for 1, the main procedure for 2, the end procedure for 3. Music goes on playing.
#pragma once

#include <utility>
#include <vector>

#include "framework/event/EventComponent.h"
#include "game/shell/procedure/ProcedureBase.h"

namespace frimble {

class ProcedureChangeScene final : public ProcedureBase {
public:
    bool UseNativeDialog() const override { return false; }
    int BackgroundMusicId() const { return backgroundMusicId; }

protected:
    void OnEnter(framework::ProcedureOwner& procedureOwner) override;
    void OnUpdate(framework::ProcedureOwner& procedureOwner, float elapseSeconds,
                  float realElapseSeconds) override;
    void OnLeave(framework::ProcedureOwner& procedureOwner, bool isShutdown) override;

private:
    void Subscribe(int eventId, framework::EventHandler handler);
    void TearDown();

    bool isChangeSceneComplete = false;
    int backgroundMusicId = 0;
    std::vector<std::pair<int, framework::SubscriptionId>> subscriptions_;
};

}  // namespace frimble
