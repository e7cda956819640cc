// The framework's registry: every framework component by its exact type, and the modules that the
// framework's update drives. One framework per process, like the game it serves; main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <typeinfo>

#include "framework/base/FrameworkModule.h"

namespace framework {

class FrameworkComponent;

class FrameworkRegistry {
public:
    // The registered component whose type is exactly T; null when none is.
    template <class T>
    static T* GetComponent() {
        return static_cast<T*>(GetComponent(typeid(T)));
    }
    static FrameworkComponent* GetComponent(const std::type_info& type);
    static size_t ComponentCount();

    // Called by FrameworkComponent as it wakes and as it goes. A second component of a type already
    // registered is refused with an error.
    static bool Register(FrameworkComponent& component);
    static void Unregister(FrameworkComponent& component);

    static void RegisterModule(IFrameworkModule& module, int order);
    static void UnregisterModule(IFrameworkModule& module);
    // Runs every module by order. A module registered meanwhile first runs in the next round; one
    // unregistered meanwhile does not run again.
    static void UpdateModules(float elapseSeconds, float realElapseSeconds);
    // Framework updates begun so far (the current one included while it runs).
    static uint64_t UpdateCount();
};

}  // namespace framework
