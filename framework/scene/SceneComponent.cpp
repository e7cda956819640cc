/*
 * Loads and unloads scenes through the engine's SceneLoader and tells the rest of the program
 * about it with framework events. A name sits in loading_ until its load ends, in loaded_ while
 * the scene is up, and in unloading_ from the unload request until that ends. LoadScene and
 * UnloadScene check these lists before they start anything, and the loader's callbacks update them
 * before firing the event. Scenes can also vanish without this component, so loaded_ is pruned
 * against the world's list before it is searched.
 */
#include "framework/scene/SceneComponent.h"

#include <algorithm>
#include <filesystem>

#include "engine/assets/AssetLoader.h"
#include "engine/loop/World.h"
#include "engine/render/Camera.h"
#include "framework/base/FrameworkRegistry.h"
#include "framework/core/Log.h"
#include "framework/data/ReadDataAsset.h"
#include "framework/event/EventComponent.h"
#include "framework/scene/SceneEvents.h"

namespace framework {

namespace {
// Failures nobody listens for still reach the log.
template <class Args>
void ReportUnheard(const std::string& message) {
    // Without an event component there can be no listener, so the message is logged then too; with
    // a subscriber the event alone carries the failure.
    auto* events = FrameworkRegistry::GetComponent<EventComponent>();
    if (!events || events->Count(Args::EventId()) == 0)
        Log::Error("{0}", message);
}
}  // namespace

SceneComponent::~SceneComponent() {
    FrameworkRegistry::UnregisterModule(*this);
}

void SceneComponent::OnAwake() {
    FrameworkRegistry::RegisterModule(*this, ModuleOrder::Scenes);
}

std::string SceneComponent::GetSceneName(std::string_view sceneAssetName) {
    // Drops the folders and the last extension only: "Scenes/Menu.day.scene" gives "Menu.day".
    return std::filesystem::path(sceneAssetName).stem().string();
}

bool SceneComponent::IsLive(const engine::Scene* scene) const {
    // A kept pointer can outlast its scene, so the world's list decides whether it still counts.
    return scene && world().IsListedScene(scene);
}

bool SceneComponent::IsFrameworkScene(const engine::Scene* scene) const {
    return scene && scene == gameObject().scene();
}

void SceneComponent::Prune() const {
    // Const so that the getters can drop dead entries before they answer. Entries may shift, so
    // keep no iterator into loaded_ across a call.
    std::erase_if(loaded_, [this](const Loaded& l) { return !IsLive(l.scene); });
}

void SceneComponent::FrameworkUpdate(float elapseSeconds, float realElapseSeconds) {
    (void)elapseSeconds;
    (void)realElapseSeconds;
    // Scenes unloaded behind the manager's back (a single-mode load) leave the lists here.
    Prune();
}

std::vector<std::string> SceneComponent::GetLoadedSceneAssetNames() const {
    Prune();
    std::vector<std::string> names;
    names.reserve(loaded_.size());
    for (const Loaded& l : loaded_)
        names.push_back(l.assetName);
    return names;
}

std::vector<std::string> SceneComponent::GetLoadingSceneAssetNames() const {
    std::vector<std::string> names;
    for (const Loading& l : loading_)
        names.push_back(l.assetName);
    return names;
}

std::vector<std::string> SceneComponent::GetUnloadingSceneAssetNames() const {
    return unloading_;
}

bool SceneComponent::SceneIsLoaded(std::string_view sceneAssetName) const {
    return GetScene(sceneAssetName) != nullptr;
}

bool SceneComponent::SceneIsLoading(std::string_view sceneAssetName) const {
    return std::any_of(loading_.begin(), loading_.end(),
                       [&](const Loading& l) { return l.assetName == sceneAssetName; });
}

bool SceneComponent::SceneIsUnloading(std::string_view sceneAssetName) const {
    return std::find(unloading_.begin(), unloading_.end(), sceneAssetName) != unloading_.end();
}

engine::Scene* SceneComponent::GetScene(std::string_view sceneAssetName) const {
    // Pruning first keeps a pointer to a scene that is already gone from being handed out; callers
    // should not hold the result across updates.
    Prune();
    for (const Loaded& l : loaded_)
        if (l.assetName == sceneAssetName)
            return l.scene;
    return nullptr;
}

bool SceneComponent::HasScene(const std::string& sceneAssetName) const {
    return world().Service<engine::AssetLoader>().roots().Resolve(sceneAssetName).has_value();
}

engine::Camera* SceneComponent::MainCamera() const {
    return engine::Camera::main(world());
}

void SceneComponent::RefuseLoad(const std::string& sceneAssetName, const std::string& error,
                                ObjectRef userData) {
    // Logged even when somebody listens, unlike a failure from the loader. The lists stay
    // untouched, so refusing a second load does not disturb the first.
    Log::Error("{0}", error);
    FireFrameworkEvent(ObjectRef(this),
                       LoadSceneFailureEventArgs::Create(sceneAssetName, error, std::move(userData)));
}

void SceneComponent::RefuseUnload(const std::string& sceneAssetName, const std::string& error,
                                  ObjectRef userData) {
    Log::Error("{0}", error);
    FireFrameworkEvent(ObjectRef(this),
                       UnloadSceneFailureEventArgs::Create(sceneAssetName, error, std::move(userData)));
}

void SceneComponent::LoadScene(const std::string& sceneAssetName, int priority, ObjectRef userData) {
    const std::string quoted = "Scene asset '" + engine::PrintableAssetName(sceneAssetName) + "'";
    // The name must be in none of the lists: OnLoaded and OnLoadFailed erase by name and would
    // take a second entry out with the first.
    if (SceneIsUnloading(sceneAssetName))
        return RefuseLoad(sceneAssetName, quoted + " is being unloaded.", std::move(userData));
    if (SceneIsLoading(sceneAssetName))
        return RefuseLoad(sceneAssetName, quoted + " is being loaded.", std::move(userData));
    if (SceneIsLoaded(sceneAssetName))
        return RefuseLoad(sceneAssetName, quoted + " is already loaded.", std::move(userData));
    // The framework scene did not come through LoadScene, so the lists above miss it; the loader's
    // own list is searched by path instead.
    for (const auto& entry : world().Service<engine::SceneLoader>().loadedScenes())
        if (entry.assetPath == sceneAssetName && IsFrameworkScene(entry.scene))
            return RefuseLoad(sceneAssetName, quoted + " is the framework scene, which is loaded already.",
                              std::move(userData));

    engine::SceneOperationPtr op = world().Service<engine::SceneLoader>().LoadSceneAsync(
        sceneAssetName, engine::LoadSceneMode::Additive, priority);
    loading_.push_back({sceneAssetName, op});
    FireFrameworkEvent(ObjectRef(this), LoadSceneUpdateEventArgs::Create(sceneAssetName, 0.0f, userData));
    // The operation may end after this component is destroyed; the weak reference then yields null
    // and the callback does nothing.
    engine::WeakRef<SceneComponent> self(this);
    // Unscaled, so pausing or slowing the game does not distort the duration: 10.0 here and 12.5
    // in OnLoaded report 2.5 seconds.
    const double started = world().time().unscaledTime;
    op->onLoaded = [self, sceneAssetName, started, userData](engine::Scene& scene) {
        if (SceneComponent* owner = self.Get())
            owner->OnLoaded(sceneAssetName, scene, started, userData);
    };
    op->onFailure = [self, sceneAssetName, userData](const std::string& error) {
        if (SceneComponent* owner = self.Get())
            owner->OnLoadFailed(sceneAssetName, error, userData);
    };
}

void SceneComponent::OnLoaded(const std::string& sceneAssetName, engine::Scene& scene, double started,
                              const ObjectRef& userData) {
    // The lists change before the events fire, so a handler that asks finds the scene loaded.
    std::erase_if(loading_, [&](const Loading& l) { return l.assetName == sceneAssetName; });
    loaded_.push_back({sceneAssetName, &scene});
    auto duration = static_cast<float>(world().time().unscaledTime - started);
    // Closes the progress that LoadScene opened with 0; no value in between is sent from here.
    FireFrameworkEvent(ObjectRef(this), LoadSceneUpdateEventArgs::Create(sceneAssetName, 1.0f, userData));
    FireFrameworkEvent(ObjectRef(this),
                       LoadSceneSuccessEventArgs::Create(sceneAssetName, duration, userData));
}

void SceneComponent::OnLoadFailed(const std::string& sceneAssetName, const std::string& error,
                                  const ObjectRef& userData) {
    // Removed first, so that a failure handler can call LoadScene again without being refused as
    // still loading.
    std::erase_if(loading_, [&](const Loading& l) { return l.assetName == sceneAssetName; });
    std::string message = "Load scene '" + sceneAssetName + "' failure: " + error;
    ReportUnheard<LoadSceneFailureEventArgs>(message);
    FireFrameworkEvent(ObjectRef(this), LoadSceneFailureEventArgs::Create(sceneAssetName, error, userData));
}

void SceneComponent::UnloadScene(const std::string& sceneAssetName, ObjectRef userData) {
    const std::string quoted = "Scene asset '" + engine::PrintableAssetName(sceneAssetName) + "'";
    // Checked before the loaded list, which an unloading scene has already left; otherwise the
    // reason given would be that it is not loaded.
    if (SceneIsUnloading(sceneAssetName))
        return RefuseUnload(sceneAssetName, quoted + " is being unloaded.", std::move(userData));
    if (SceneIsLoading(sceneAssetName))
        return RefuseUnload(sceneAssetName, quoted + " is being loaded.", std::move(userData));
    engine::Scene* scene = GetScene(sceneAssetName);
    if (!scene)
        return RefuseUnload(sceneAssetName, quoted + " is not loaded.", std::move(userData));
    // Unloading it would destroy this component along with its object.
    if (IsFrameworkScene(scene))
        return RefuseUnload(sceneAssetName, quoted + " holds the framework and stays loaded.",
                            std::move(userData));

    // Taken out when the unload starts, not when it ends, so GetScene stops handing out a scene
    // that is about to go.
    std::erase_if(loaded_, [&](const Loaded& l) { return l.scene == scene; });
    unloading_.push_back(sceneAssetName);
    engine::SceneOperationPtr op = world().Service<engine::SceneLoader>().UnloadSceneAsync(*scene);
    engine::WeakRef<SceneComponent> self(this);
    // Shared by both outcomes: frees the name for a new load and returns the component, or null
    // when it is gone.
    auto finish = [self, sceneAssetName]() -> SceneComponent* {
        SceneComponent* owner = self.Get();
        if (owner) {
            auto it = std::find(owner->unloading_.begin(), owner->unloading_.end(), sceneAssetName);
            if (it != owner->unloading_.end())
                owner->unloading_.erase(it);
        }
        return owner;
    };
    op->onUnloaded = [finish, sceneAssetName, userData] {
        if (SceneComponent* owner = finish())
            FireFrameworkEvent(ObjectRef(owner),
                               UnloadSceneSuccessEventArgs::Create(sceneAssetName, userData));
    };
    op->onFailure = [finish, sceneAssetName, userData](const std::string& error) {
        if (SceneComponent* owner = finish()) {
            ReportUnheard<UnloadSceneFailureEventArgs>("Unload scene '" + sceneAssetName +
                                                       "' failure: " + error);
            FireFrameworkEvent(ObjectRef(owner),
                               UnloadSceneFailureEventArgs::Create(sceneAssetName, error, userData));
        }
    };
}

}  // namespace framework
