// The cone of a frimble, attached under its part; what it adds to the frimble's value.
#pragma once

#include "engine/core/Object.h"
#include "game/run/entities/FrimbleLowerData.h"
#include "game/shell/entity/Entity.h"

namespace frimble {

class FrimbleLower : public Entity {
public:
    FrimbleLowerData* Data() const { return data.Get(); }
    // Where the frimble's top sits on this cone (the child named by the part's text entry 2).
    engine::Transform* UpperPoint() const;

protected:
    void OnShow(const framework::ObjectRef& userData) override;
    void OnAttachTo(framework::EntityLogic& parentEntity, engine::Transform& parentTransform,
                    const framework::ObjectRef& userData) override;

private:
    engine::WeakRef<FrimbleLowerData> data;
};

}  // namespace frimble
