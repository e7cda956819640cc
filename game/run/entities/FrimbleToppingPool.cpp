/*
 * Keeps one record per asset name, holding its template, its waiting objects and the callbacks of
 * those who asked too early. Take reuses a waiting object before it makes a new one, and Give puts
 * objects back. A caller that got null from Take can queue with WhenRead. Records are never
 * erased, so the references that Request returns stay valid while other kinds are added.
 */
#include "game/run/entities/FrimbleToppingPool.h"

#include <utility>

#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateCache.h"
#include "engine/loop/World.h"
#include "engine/scene/Transform.h"
#include "framework/core/Log.h"
#include "game/shell/AssetUtility.h"

namespace frimble {

namespace {
constexpr int kLoadPriority = 0;
}  // namespace

FrimbleToppingPool& FrimbleToppingPool::Of(engine::World& world) {
    return world.Service<FrimbleToppingPool>();
}

void FrimbleToppingPool::Preload() {
    if (preloaded_)
        return;
    preloaded_ = true;
    for (std::string_view asset : kToppingAssets)
        Request(std::string(asset));
}

FrimbleToppingPool::Kind& FrimbleToppingPool::Request(const std::string& asset) {
    auto it = kinds_.find(asset);
    if (it == kinds_.end())
        it = kinds_.emplace(asset, Kind{}).first;
    Kind& kind = it->second;
    if (kind.requested)
        return kind;
    // Set before the load starts and never cleared, so each asset is loaded at most once, even
    // after a failure.
    kind.requested = true;
    const std::string name = asset;
    world_.Service<engine::TemplateCache>().Load(
        AssetUtility::GetEntityAsset(asset), kLoadPriority,
        [this, name](const engine::TemplatePtr& loaded) {
            Kind& arrived = kinds_[name];
            arrived.asset = loaded;
            // The template is stored before the callbacks run, so a Take made inside one already
            // finds it. The list is moved out first, so no call back into the pool can change what
            // the loop walks.
            std::vector<std::function<void()>> waiting = std::move(arrived.onArrival);
            arrived.onArrival.clear();
            for (auto& callback : waiting)
                callback();
        },
        [this, name](const std::string& error) {
            Kind& broken = kinds_[name];
            broken.failed = true;
            // Queued callbacks are dropped without being run; those who waited hear nothing of the
            // failure.
            broken.onArrival.clear();
            framework::Log::Error("Topping '{0}' can not be loaded: {1}", name, error);
        });
    return kind;
}

engine::Transform& FrimbleToppingPool::Root() {
    if (engine::GameObject* root = root_.Get())
        return root->transform();
    engine::GameObject& root = world_.CreateGameObject("FrimbleToppings", &world_.persistentScene());
    root.SetActive(false);
    root_ = &root;
    return root.transform();
}

engine::GameObject* FrimbleToppingPool::Take(const std::string& asset, engine::Transform& parent) {
    Kind& kind = Request(asset);
    // The last object given back is taken first. References to destroyed objects are discarded on
    // the way: with A and a destroyed B waiting, B is popped and skipped, then A is returned.
    while (!kind.waiting.empty()) {
        engine::GameObject* object = kind.waiting.back().Get();
        kind.waiting.pop_back();
        if (!object)
            continue;
        object->transform().SetParent(&parent, false);
        object->SetActive(true);
        return object;
    }
    return kind.asset ? engine::Instantiate(world_, *kind.asset, &parent) : nullptr;
}

bool FrimbleToppingPool::WhenRead(const std::string& asset, std::function<void()> callback) {
    Kind& kind = Request(asset);
    if (kind.asset || kind.failed || !callback)
        return false;
    kind.onArrival.push_back(std::move(callback));
    return true;
}

void FrimbleToppingPool::Give(const std::string& asset, engine::GameObject& object) {
    object.SetActive(false);
    object.transform().SetParent(&Root(), false);
    Request(asset).waiting.emplace_back(&object);
}

size_t FrimbleToppingPool::waitingCount() const {
    size_t count = 0;
    // Destroyed objects keep their entry until Take pops it, so only references that still resolve
    // are counted.
    for (const auto& [asset, kind] : kinds_)
        for (const auto& object : kind.waiting)
            count += object.Get() ? 1 : 0;
    return count;
}

}  // namespace frimble
