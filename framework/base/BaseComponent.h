// The framework base: the resource mode, the game speed (the engine's time scale), pause and
// resume, shutdown through a handler the application installs, the asset loader the data stores
// use, and the framework's update. Its Update runs with the framework's update order and drives
// every registered module: the queued events first, then the procedures, then the rest by order.
#pragma once

#include <functional>
#include <memory>

#include "framework/base/AssetLoader.h"
#include "framework/base/FileAssetLoader.h"
#include "framework/base/FrameworkComponent.h"
#include "framework/core/Language.h"

namespace framework {

// Where resources come from. The editor modes of other builds (reading loose files in an editor)
// do not exist in this one: EditorResourceMode() always answers false.
enum class ResourceMode {
    Unspecified = 0,
    Package,                // everything ships with the application
    Updatable,              // resources are updated from a server before play
    UpdatableWhilePlaying,  // resources are updated on demand during play
};

enum class ShutdownType {
    None = 0,  // shut the framework down only
    Restart,   // shut down and start the game again
    Quit,      // shut down and leave the application
};

class BaseComponent final : public FrameworkComponent {
public:
    BaseComponent();
    ~BaseComponent() override;

    int UpdateOrder() const override { return engine::UpdateOrder::Framework; }

    ResourceMode GetResourceMode() const { return resourceMode_; }
    void SetResourceMode(ResourceMode mode) { resourceMode_ = mode; }
    bool EditorResourceMode() const { return false; }
    Language EditorLanguage() const { return Language::Unspecified; }

    // The game speed is the engine's time scale itself, so whoever writes one writes the other.
    float GetGameSpeed() const;
    void SetGameSpeed(float speed);
    bool IsNormalGameSpeed() const { return GetGameSpeed() == 1.0f; }
    void ResetNormalGameSpeed();
    bool IsGamePaused() const { return GetGameSpeed() <= 0.0f; }
    // Speed 0, remembering the speed to resume with.
    void PauseGame();
    void ResumeGame();

    using ShutdownHandler = std::function<void(ShutdownType)>;
    void SetShutdownHandler(ShutdownHandler handler) { shutdownHandler_ = std::move(handler); }
    void Shutdown(ShutdownType type);

    // The loader of the data stores; the file loader (reading under the asset root, answering in
    // the next framework update) until another is installed. Null restores the file loader.
    void SetAssetLoader(AssetLoader loader) { loader_ = std::move(loader); }
    AssetLoader GetAssetLoader() const;
    FileAssetLoader& fileLoader() { return *fileLoader_; }

protected:
    void OnAwake() override;
    void Update() override;

private:
    ResourceMode resourceMode_ = ResourceMode::Package;
    float speedBeforePause_ = 1.0f;
    ShutdownHandler shutdownHandler_;
    AssetLoader loader_;
    std::shared_ptr<FileAssetLoader> fileLoader_;
};

std::string_view ShutdownTypeName(ShutdownType type);

}  // namespace framework
