// A model attached under another entity, such as the cone a pickup shows. It hangs exactly on its
// attach point: position zero, no rotation, scale one.
#pragma once

#include "engine/core/Object.h"
#include "game/run/entities/ObjectModelData.h"
#include "game/shell/entity/Entity.h"

namespace frimble {

class ObjectModel : public Entity {
public:
    // Null before a valid show.
    ObjectModelData* Data() const { return data.Get(); }
    // The caller's tag of the last show (0 without one).
    int GetMark() const;

protected:
    void OnShow(const framework::ObjectRef& userData) override;
    void OnAttachTo(framework::EntityLogic& parentEntity, engine::Transform& parentTransform,
                    const framework::ObjectRef& userData) override;

private:
    void SetData(const framework::ObjectRef& userData);
    void SetAttach();

    engine::WeakRef<ObjectModelData> data;
};

}  // namespace frimble
