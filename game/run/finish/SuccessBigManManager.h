// The parent of the finish eater's variants: child v - 1 is the eater for A/B value v, the only
// child left active, and its mouth becomes the finish's last flight target. It chooses when it
// becomes active and again when the A/B value arrives; a value that names no eater keeps the first.
#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "framework/event/EventComponent.h"

namespace frimble {

class Frimble;
class ISuccessBigMan;
class SuccessRoadInfo;

class SuccessBigManManager final : public engine::Behaviour {
public:
    SuccessBigManManager() { SetFrameMessages(0); }

    void Eat(Frimble* frimble);
    void End();
    // Chooses the variant for the current A/B value.
    void Init();

    // The active variant; null before the first choice or when no child carries one.
    ISuccessBigMan* BigMan() const;

    engine::WeakRef<SuccessRoadInfo> roadInfo;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnCustomEvent(const framework::ObjectRef& sender, const framework::EventArgs& e);

    engine::WeakRef<engine::Component> bigMan;
    framework::SubscriptionId subscription_ = 0;
};

}  // namespace frimble
