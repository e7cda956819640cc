// A part of the framework that needs the framework's update (the event hub, procedures, state
// machines, asset loads, and the entity, form and sound managers of later pieces). The base
// component runs every registered module once per frame, by ascending order value.
#pragma once

namespace framework {

class IFrameworkModule {
public:
    virtual ~IFrameworkModule() = default;
    virtual void FrameworkUpdate(float elapseSeconds, float realElapseSeconds) = 0;
};

// The fixed order of the modules in the framework's update; lower first, ties in registration order.
namespace ModuleOrder {
inline constexpr int Events = 0;  // queued events, before anything else sees the frame
inline constexpr int Procedures = 100;
inline constexpr int Fsm = 200;
inline constexpr int Resources = 300;  // asset loads that have finished
inline constexpr int Scenes = 400;
inline constexpr int Entities = 500;
inline constexpr int Forms = 600;
inline constexpr int Sound = 700;
inline constexpr int ObjectPool = 800;
inline constexpr int Network = 900;  // web requests, downloads, network channels
inline constexpr int Debugger = 1000;
}  // namespace ModuleOrder

}  // namespace framework
