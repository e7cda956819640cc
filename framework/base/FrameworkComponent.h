// Base of every framework component, the framework's own and the game's: as its object wakes it
// registers itself under its exact type, so that any code reaches it through
// FrameworkRegistry::GetComponent<T>(); it leaves the registry as it is destroyed.
#pragma once

#include "engine/scene/Behaviour.h"

namespace framework {

class FrameworkComponent : public engine::Behaviour {
public:
    ~FrameworkComponent() override;

protected:
    // Registration happens here for every subclass; subclasses wake in OnAwake.
    void Awake() final;
    virtual void OnAwake() {}
};

}  // namespace framework
