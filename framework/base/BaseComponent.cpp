/*
 * Connects the framework to the engine's clock and frame. Waking registers the file loader as a
 * module, and each Update passes the scaled and the unscaled frame time to the registry, which
 * runs the modules. Game speed has no copy here: it is read from and written to the world's time
 * scale.
 */
#include "framework/base/BaseComponent.h"

#include "engine/loop/World.h"
#include "framework/base/FrameworkRegistry.h"
#include "framework/core/Log.h"

namespace framework {

BaseComponent::BaseComponent() : fileLoader_(std::make_shared<FileAssetLoader>()) {}

BaseComponent::~BaseComponent() {
    // The registry holds a plain pointer, so the loader must leave it before the member is
    // destroyed. If the component never woke, nothing is found to remove.
    FrameworkRegistry::UnregisterModule(*fileLoader_);
}

void BaseComponent::OnAwake() {
    FrameworkRegistry::RegisterModule(*fileLoader_, ModuleOrder::Resources);
}

void BaseComponent::Update() {
    const engine::TimeState& time = world().time();
    FrameworkRegistry::UpdateModules(time.deltaTime, time.unscaledDeltaTime);
}

float BaseComponent::GetGameSpeed() const {
    return world().time().timeScale;
}

void BaseComponent::SetGameSpeed(float speed) {
    world().time().timeScale = speed < 0 ? 0 : speed;
}

void BaseComponent::ResetNormalGameSpeed() {
    SetGameSpeed(1.0f);
}

void BaseComponent::PauseGame() {
    // A second pause must not store 0 as the speed to resume with. Speed 2, pause, pause, resume
    // gives 2 again.
    if (IsGamePaused())
        return;
    speedBeforePause_ = GetGameSpeed();
    SetGameSpeed(0);
}

void BaseComponent::ResumeGame() {
    if (!IsGamePaused())
        return;
    SetGameSpeed(speedBeforePause_);
}

std::string_view ShutdownTypeName(ShutdownType type) {
    switch (type) {
        case ShutdownType::None:
            return "None";
        case ShutdownType::Restart:
            return "Restart";
        case ShutdownType::Quit:
            return "Quit";
    }
    return "None";
}

void BaseComponent::Shutdown(ShutdownType type) {
    Log::Info("Shutting the framework down ({0}).", ShutdownTypeName(type));
    if (!shutdownHandler_) {
        Log::Warning("No shutdown handler is installed; shutdown '{0}' does nothing.",
                     ShutdownTypeName(type));
        return;
    }
    shutdownHandler_(type);
}

AssetLoader BaseComponent::GetAssetLoader() const {
    if (loader_)
        return loader_;
    // A caller may keep the returned function longer than this component lives; the weak pointer
    // turns a late call into a failed answer.
    std::weak_ptr<FileAssetLoader> weak = fileLoader_;
    return [weak](const std::string& path, int priority, AssetCallback done) {
        if (auto loader = weak.lock())
            loader->Load(path, priority, std::move(done));
        else if (done)
            done(false, {}, "The asset loader is gone.");
    };
}

}  // namespace framework
