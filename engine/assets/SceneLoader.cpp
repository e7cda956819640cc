/*
 * Loads scenes by asking the template cache for the scene's template and, when it arrives,
 * creating a scene and instantiating the roots into it. An operation waits in loading_ until
 * Complete or Fail takes it out and marks it done. loaded_ holds raw scene pointers, which Prune
 * checks against the world's scene list, since scenes can also be unloaded without this loader.
 * Refused requests and unloads finish through a posted task, which leaves the caller time to set
 * callbacks on the returned operation.
 */
#include "engine/assets/SceneLoader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateCache.h"
#include "engine/core/Log.h"
#include "engine/loop/World.h"

namespace engine {

namespace {
// Compares addresses and does not read through `scene`, so it may be called with a pointer to a
// scene that has since been destroyed.
bool IsLoaded(World& world, const Scene* scene) {
    if (!scene)
        return false;
    for (Scene* s : world.scenes())
        if (s == scene)
            return true;
    return false;
}
}  // namespace

Scene* SceneOperation::scene() const {
    return IsLoaded(world_, scene_) ? scene_ : nullptr;
}

SceneLoader::SceneLoader(World& world) : world_(world), templates_(world.Service<TemplateCache>()) {}

// Entries are gathered in a separate list that replaces buildSettings_ after the last one has
// passed, so one bad entry leaves the current settings whole.
bool SceneLoader::LoadBuildSettings(const std::string& path) {
    std::string error;
    auto file = world_.Service<AssetLoader>().roots().Resolve(path, &error);
    if (!file) {
        Log::Error("Build settings: {0}", error);
        return false;
    }
    // There is no separate test for a failed open: such a stream gives no input, and parsing
    // nothing throws, which the catch below logs.
    std::ifstream in(*file, std::ios::binary);
    Json json;
    try {
        json = Json::parse(in, nullptr, true, true);
    } catch (const Json::exception& e) {
        Log::Error("Build settings '{0}': not valid JSON: {1}", path, e.what());
        return false;
    }
    auto scenes = json.is_object() ? json.find("scenes") : json.end();
    if (!json.is_object() || scenes == json.end() || !scenes->is_array()) {
        Log::Error("Build settings '{0}': expected {\"scenes\": [\"Assets/...\", ...]}.", path);
        return false;
    }
    std::vector<std::string> list;
    for (const auto& entry : *scenes) {
        std::string reason;
        // list.size() doubles as the index of the entry in hand, counted from 0: if the third
        // entry is bad, two have been stored and the message says entry 2. `reason` stays empty
        // when the entry is not a text, because IsSafeAssetName is then not called.
        if (!entry.is_string() || !IsSafeAssetName(entry.get<std::string>(), &reason)) {
            Log::Error("Build settings '{0}': entry {1} is not a usable scene path{2}.", path, list.size(),
                       reason.empty() ? "" : " (" + reason + ")");
            return false;
        }
        list.push_back(entry.get<std::string>());
    }
    buildSettings_ = std::move(list);
    return true;
}

// The first match wins when a path is listed twice. A path that is not listed gives -1, which
// LoadSceneAsync passes on, so such a scene can still be loaded by path.
int SceneLoader::BuildIndexOf(std::string_view path) const {
    for (size_t i = 0; i < buildSettings_.size(); ++i)
        if (buildSettings_[i] == path)
            return static_cast<int>(i);
    return -1;
}

SceneOperationPtr SceneLoader::LoadSceneAsync(int buildIndex, LoadSceneMode mode, int priority) {
    if (buildIndex < 0 || static_cast<size_t>(buildIndex) >= buildSettings_.size()) {
        // A bad index still yields an operation, so callers need no null check. It was not added
        // to loading_, which makes Fail post the result for later.
        auto op = std::make_shared<SceneOperation>(world_, "");
        Fail(op, "Scene build index " + std::to_string(buildIndex) + " is not in the build settings (" +
                     std::to_string(buildSettings_.size()) + " scenes).");
        return op;
    }
    return LoadSceneAsync(buildSettings_[static_cast<size_t>(buildIndex)], mode, priority);
}

SceneOperationPtr SceneLoader::LoadSceneAsync(const std::string& path, LoadSceneMode mode, int priority) {
    auto op = std::make_shared<SceneOperation>(world_, path);
    // Listed before the load starts, because Fail looks in loading_ to tell a running load from a
    // refused request.
    loading_.push_back(op);
    const int buildIndex = BuildIndexOf(path);
    // The callbacks hold `op` by value, which keeps it alive if the caller drops it. They also
    // hold `this`, so the loader must outlive its pending loads. The build index is the one found
    // at request time.
    templates_.Load(
        path, priority,
        [this, op, mode, buildIndex](const TemplatePtr& t) { Complete(op, mode, buildIndex, t); },
        [this, op](const std::string& error) { Fail(op, error); });
    return op;
}

void SceneLoader::Complete(const SceneOperationPtr& op, LoadSceneMode mode, int buildIndex,
                           const TemplatePtr& t) {
    std::erase(loading_, op);
    Prune();
    // "Assets/Levels/Town.json" gives the scene name "Town".
    std::string name = std::filesystem::path(op->assetPath()).stem().string();
    Scene& scene = world_.CreateScene(name, buildIndex);
    if (mode == LoadSceneMode::Single) {
        // The old scenes leave the scene list before the new objects wake; their objects are
        // destroyed at the end of this frame, like every destroy.
        world_.SetActiveScene(scene);
        for (Scene* other : world_.scenes())
            if (other != &scene)
                world_.UnloadScene(*other);
        Prune();
    }
    // Recorded before the objects are made, so code run from their Awake already finds the scene
    // through loadedScenes() and op->scene(). isDone() is still false at that point.
    loaded_.push_back({&scene, op->assetPath()});
    op->scene_ = &scene;
    InstantiateInScene(*t, scene);
    op->done_ = true;
    // Code that ran while the objects woke may have unloaded the scene again; the check keeps
    // onLoaded from being handed a scene that is gone.
    if (op->onLoaded && IsLoaded(world_, &scene))
        op->onLoaded(scene);
}

void SceneLoader::Fail(const SceneOperationPtr& op, const std::string& error) {
    // Copies `op` and `error`, since a posted call runs after the caller's references have ended.
    // The error is logged just when no onFailure is set, so a handler takes over the reporting.
    auto finish = [this, op, error] {
        std::erase(loading_, op);
        op->done_ = true;
        op->error_ = error;
        if (op->onFailure)
            op->onFailure(error);
        else
            Log::Error("Scene '{0}': {1}", op->assetPath(), error);
    };
    // Called from a completing load, or at once for a request refused before loading: either way
    // the result arrives in an AssetLoads phase after the request.
    if (std::find(loading_.begin(), loading_.end(), op) != loading_.end())
        finish();
    else
        world_.Service<AssetLoader>().Post(0, finish);
}

SceneOperationPtr SceneLoader::UnloadSceneAsync(Scene& scene) {
    Prune();
    // Stays empty for a scene this loader did not load; the operation then carries the scene's
    // name in place of a path.
    std::string path;
    for (const auto& entry : loaded_)
        if (entry.scene == &scene)
            path = entry.assetPath;
    auto op = std::make_shared<SceneOperation>(world_, path.empty() ? scene.name() : path);
    if (&scene == &world_.persistentScene() || !IsLoaded(world_, &scene)) {
        Fail(op, "Scene '" + scene.name() + "' can not be unloaded: it is " +
                     (&scene == &world_.persistentScene() ? "kept across loads." : "not loaded."));
        return op;
    }
    // The entry goes before the world unloads the scene, so loadedScenes() no longer shows it to
    // code that runs during the unload.
    std::erase_if(loaded_, [&scene](const LoadedScene& e) { return e.scene == &scene; });
    world_.UnloadScene(scene);
    world_.Service<AssetLoader>().Post(0, [op] {
        op->done_ = true;
        if (op->onUnloaded)
            op->onUnloaded();
    });
    return op;
}

// Const, with loaded_ mutable, so that the const getter can drop dead entries before it copies the
// list.
void SceneLoader::Prune() const {
    std::erase_if(loaded_, [this](const LoadedScene& e) { return !IsLoaded(world_, e.scene); });
}

std::vector<SceneLoader::LoadedScene> SceneLoader::loadedScenes() const {
    Prune();
    return loaded_;
}

// Unloads and requests refused for a bad build index do not show up here, as they are not put in
// loading_.
std::vector<std::string> SceneLoader::loadingScenes() const {
    std::vector<std::string> out;
    for (const auto& op : loading_)
        out.push_back(op->assetPath());
    return out;
}

}  // namespace engine
