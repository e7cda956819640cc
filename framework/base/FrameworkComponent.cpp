/*
 * Registers before OnAwake, so waking code can already look its component up; a refused duplicate
 * still gets OnAwake.
 */
#include "framework/base/FrameworkComponent.h"

#include "framework/base/FrameworkRegistry.h"

namespace framework {

FrameworkComponent::~FrameworkComponent() {
    FrameworkRegistry::Unregister(*this);
}

void FrameworkComponent::Awake() {
    FrameworkRegistry::Register(*this);
    OnAwake();
}

}  // namespace framework
