// The preview model of a skin, shown in front of the skin shop and the skin reward form: drawn on
// the UI layer by the camera of the forms, and hidden by its opener or by a HideDisplay event.
#pragma once

#include "engine/core/Object.h"
#include "framework/core/ObjectRef.h"
#include "framework/event/EventArgs.h"
#include "game/progress/entities/SkinDisplayData.h"
#include "game/shell/entity/Entity.h"

namespace frimble {

class SkinDisplay : public Entity {
public:
    // The data of the last show; empty after a show with data of another type.
    SkinDisplayData* Data() const { return data.Get(); }

protected:
    void OnShow(const framework::ObjectRef& userData) override;
    void SubscribeEvent() override;
    void UnsubscribeEvent() override;

private:
    void InitData(const framework::ObjectRef& userData);
    // The whole model, so that only the forms' camera draws it.
    void InitLayer();
    void OnHideCallback(const framework::ObjectRef& sender, const framework::EventArgs& e);

    engine::WeakRef<SkinDisplayData> data;
};

}  // namespace frimble
