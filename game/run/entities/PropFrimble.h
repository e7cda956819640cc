// A road pickup that adds a frimble to the chain. It stands where its marker is, and shows the
// player's current cone as an attached model, swapped whenever the cone skin changes.
#pragma once

#include "engine/core/Object.h"
#include "framework/event/EventArgs.h"
#include "game/run/entities/PropFrimbleData.h"
#include "game/shell/entity/Entity.h"

namespace frimble {

class PropFrimble : public Entity {
public:
    static constexpr int kEntityTypeId = 30001;
    static constexpr int kModelMark = 1;

    // Null before a valid show.
    PropFrimbleData* Data() const { return data.Get(); }
    // The entity id of the model asked for last (0 before any).
    int ModelEntityId() const { return oldModelEntityId; }

    // Shows the current cone on the pickup; the model shown before goes as soon as it has loaded.
    void ShowPartOneModel();

protected:
    void OnShow(const framework::ObjectRef& userData) override;
    // A model still loading is called off: it would arrive with no pickup to hang on.
    void OnHide(bool isShutdown, const framework::ObjectRef& userData) override;
    void OnAttached(framework::EntityLogic& childEntity, engine::Transform& parentTransform,
                    const framework::ObjectRef& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void SubscribeEvent() override;
    void UnsubscribeEvent() override;

private:
    void InitData(const framework::ObjectRef& userData);
    void InitField();
    void OnCustomEvent(const framework::ObjectRef& sender, const framework::EventArgs& e);

    engine::WeakRef<PropFrimbleData> data;
    int oldModelEntityId = 0;
};

}  // namespace frimble
