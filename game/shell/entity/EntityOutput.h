// The tag on a trigger collider through which contacts are dispatched: whose collider it is, what
// kind of thing it stands for, and a number whose meaning that kind gives it (a cream colour, a
// candy kind, a pickup's action...). Data only; readers fetch it from the other collider's object.
#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "game/shell/entity/EntityOutputType.h"

namespace frimble {

class EntityOutput final : public engine::Component {
public:
    engine::Transform* Owner() const { return owner.Get(); }
    void SetOwner(engine::Transform* value) { owner = value; }
    EntityOutputType OutputType() const { return outputType; }
    void SetOutputType(EntityOutputType value) { outputType = value; }
    int Id() const { return id; }
    void SetId(int value) { id = value; }

    // The object the collider belongs to; its entity logic or component is read from there.
    engine::WeakRef<engine::Transform> owner;
    EntityOutputType outputType = EntityOutputType::Null;
    int id = 0;
};

}  // namespace frimble
