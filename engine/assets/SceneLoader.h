// Loading and unloading scene assets. A scene asset is a template file whose roots become the
// root objects of a new scene named after the file (without its extension). Loads complete in
// the AssetLoads phase of a later frame: the scene's objects are created there and get Awake and
// OnEnable before that frame's Start.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Template.h"

namespace engine {

class Scene;
class TemplateCache;
class World;

enum class LoadSceneMode {
    Single,    // every other scene, except the one kept across loads, is unloaded
    Additive,  // the other scenes stay
};

// The progress of one load or unload. The callbacks may be set after the call that started it:
// they run in a later frame.
class SceneOperation {
public:
    explicit SceneOperation(World& world, std::string assetPath)
        : world_(world), assetPath_(std::move(assetPath)) {}

    // 0 until the operation completes, then 1 (success or failure).
    float progress() const { return done_ ? 1.0f : 0.0f; }
    bool isDone() const { return done_; }
    bool succeeded() const { return done_ && error_.empty(); }
    const std::string& error() const { return error_; }
    const std::string& assetPath() const { return assetPath_; }
    // The scene loaded, while it is still loaded; nullptr otherwise.
    Scene* scene() const;

    std::function<void(Scene&)> onLoaded;  // a load succeeded
    std::function<void()> onUnloaded;      // an unload completed
    std::function<void(const std::string& error)> onFailure;

private:
    friend class SceneLoader;
    World& world_;
    std::string assetPath_;
    Scene* scene_ = nullptr;
    bool done_ = false;
    std::string error_;
};
using SceneOperationPtr = std::shared_ptr<SceneOperation>;

class SceneLoader {
public:
    static constexpr const char* kBuildSettingsPath = "Assets/GameMain/Scenes/BuildSettings.json";

    explicit SceneLoader(World& world);

    // Build index -> scene asset path.
    void SetBuildSettings(std::vector<std::string> scenePaths) { buildSettings_ = std::move(scenePaths); }
    // Reads {"scenes": ["Assets/...", ...]} now (it is start-up configuration); false on error,
    // which is logged. The current list is kept on error.
    bool LoadBuildSettings(const std::string& path = kBuildSettingsPath);
    const std::vector<std::string>& buildSettings() const { return buildSettings_; }
    int BuildIndexOf(std::string_view path) const;

    SceneOperationPtr LoadSceneAsync(const std::string& path, LoadSceneMode mode, int priority = 0);
    SceneOperationPtr LoadSceneAsync(int buildIndex, LoadSceneMode mode, int priority = 0);
    // The scene leaves the loaded list at once; its objects are destroyed at the end of this frame
    // (at once outside a frame); the operation completes in the next AssetLoads phase.
    SceneOperationPtr UnloadSceneAsync(Scene& scene);

    struct LoadedScene {
        Scene* scene;
        std::string assetPath;
    };
    // Scenes this loader loaded that are still loaded, in load order.
    std::vector<LoadedScene> loadedScenes() const;
    // Asset paths of loads not completed yet, in request order.
    std::vector<std::string> loadingScenes() const;

private:
    void Complete(const SceneOperationPtr& op, LoadSceneMode mode, int buildIndex, const TemplatePtr& t);
    void Fail(const SceneOperationPtr& op, const std::string& error);
    void Prune() const;

    World& world_;
    TemplateCache& templates_;
    std::vector<std::string> buildSettings_;
    mutable std::vector<LoadedScene> loaded_;
    std::vector<SceneOperationPtr> loading_;
};

}  // namespace engine
