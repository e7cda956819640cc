// The scene manager: loads scene assets additively through the engine's scene loader, unloads
// them, and says which are loaded, loading or unloading. Results arrive as queued framework events
// (SceneEvents.h) carrying the requester's user data. Only scenes loaded through this manager are
// listed: the framework scene (the one holding the framework's own components, loaded at start-up
// outside the manager) never is, and it can not be unloaded here.
//
// Progress is reported twice per load: 0 as the request is taken, 1 as it completes, just before
// the success event. Scene files have no dependency assets, so no dependency event is fired.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/SceneLoader.h"
#include "framework/base/FrameworkComponent.h"
#include "framework/base/FrameworkModule.h"
#include "framework/core/ObjectRef.h"

namespace engine {
class Camera;
}

namespace framework {

class SceneComponent final : public FrameworkComponent, public IFrameworkModule {
public:
    ~SceneComponent() override;

    // A scene that is loading, loaded or unloading is refused with a failure event (and an error).
    void LoadScene(const std::string& sceneAssetName, int priority = 0, ObjectRef userData = {});
    void LoadScene(const std::string& sceneAssetName, ObjectRef userData) {
        LoadScene(sceneAssetName, 0, std::move(userData));
    }
    // Its objects are destroyed at the end of this frame; the success event follows in a later one.
    void UnloadScene(const std::string& sceneAssetName, ObjectRef userData = {});

    // In load order.
    std::vector<std::string> GetLoadedSceneAssetNames() const;
    std::vector<std::string> GetLoadingSceneAssetNames() const;
    std::vector<std::string> GetUnloadingSceneAssetNames() const;
    bool SceneIsLoaded(std::string_view sceneAssetName) const;
    bool SceneIsLoading(std::string_view sceneAssetName) const;
    bool SceneIsUnloading(std::string_view sceneAssetName) const;
    // The loaded scene of that asset, null when there is none.
    engine::Scene* GetScene(std::string_view sceneAssetName) const;
    // Whether an asset root has the scene file.
    bool HasScene(const std::string& sceneAssetName) const;
    // "Assets/GameMain/Scenes/Menu.scene" -> "Menu"; empty for a name with no file part.
    static std::string GetSceneName(std::string_view sceneAssetName);

    // The first enabled camera tagged "MainCamera".
    engine::Camera* MainCamera() const;

    void FrameworkUpdate(float elapseSeconds, float realElapseSeconds) override;

protected:
    void OnAwake() override;

private:
    struct Loaded {
        std::string assetName;
        engine::Scene* scene;  // compared with the world's scenes before use
    };
    struct Loading {
        std::string assetName;
        engine::SceneOperationPtr operation;
    };

    void Prune() const;
    bool IsFrameworkScene(const engine::Scene* scene) const;
    bool IsLive(const engine::Scene* scene) const;
    void RefuseLoad(const std::string& sceneAssetName, const std::string& error, ObjectRef userData);
    void RefuseUnload(const std::string& sceneAssetName, const std::string& error, ObjectRef userData);
    void OnLoaded(const std::string& sceneAssetName, engine::Scene& scene, double started,
                  const ObjectRef& userData);
    void OnLoadFailed(const std::string& sceneAssetName, const std::string& error, const ObjectRef& userData);

    mutable std::vector<Loaded> loaded_;
    std::vector<Loading> loading_;
    std::vector<std::string> unloading_;
};

}  // namespace framework
