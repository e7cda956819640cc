// How an entity group's pool holds one instance: the instance root as the target, the asset name
// as the object's name (so a show of that asset finds it). Releasing it destroys the instance,
// unless the instance is already going with an object being destroyed above it.
#pragma once

#include <string>

#include "engine/scene/GameObject.h"
#include "framework/objectpool/ObjectBase.h"

namespace framework {

class EntityInstanceObject final : public ObjectBase {
public:
    static EntityInstanceObject* Create(std::string assetName, engine::GameObject& instance);

    void Release(bool isShutdown) override;
};

}  // namespace framework
