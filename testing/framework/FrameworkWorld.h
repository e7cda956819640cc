// A world with the framework object of a game on it, for tests and benchmarks: one object carrying
// the base component (which drives the framework's update) and the event hub, to which the caller
// adds the managers it needs. Asked to, it is built asleep as the application builds it, so that
// every component is in place before any of them wakes; `Wake` then wakes them together.
//
//     FrameworkWorld fw({.awake = false});
//     auto& tables = fw.Add<DataTableComponent>();
//     fw.Wake();
//     fw.Step();
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/assets/AssetPath.h"
#include "engine/loop/World.h"
#include "framework/base/BaseComponent.h"
#include "framework/event/EventComponent.h"

namespace engine {
class IAudioBackend;
class IWindowBackend;
}  // namespace engine

namespace framework::testing {

struct FrameworkWorldOptions {
    std::string rootName = "Framework";
    engine::IWindowBackend* window = nullptr;  // headless when null
    engine::IAudioBackend* audio = nullptr;    // silent when null
    bool awake = true;                         // false: built inactive until `Wake`
    bool persistent = false;                   // in the world's persistent scene, as the game keeps it
    float frameSeconds = 1.0f / 60.0f;
    // Where the asset loader looks; unset: its default roots.
    std::optional<engine::AssetRoots> assetRoots{};
    bool engineComponents = false;  // the engine's components in the component registry
    // Further set-up of the world (registrations, services) before the framework object is made.
    std::function<void(engine::World&)> prepare{};
};

class FrameworkWorld {
public:
    explicit FrameworkWorld(const FrameworkWorldOptions& options = {});
    FrameworkWorld(const FrameworkWorld&) = delete;
    FrameworkWorld& operator=(const FrameworkWorld&) = delete;

    template <class T>
    T& Add() {
        return root.AddComponent<T>();
    }
    void Wake() { root.SetActive(true); }
    void Step(int frames = 1);

    engine::World world;
    engine::GameObject& root;
    BaseComponent& base;
    EventComponent& events;

private:
    float frameSeconds_;
};

}  // namespace framework::testing
