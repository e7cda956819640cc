/*
 * Loads assets by name for the framework and answers through callbacks. A request is first turned
 * into a readable name, trying the variant form when a variant is set, and is then handed to the
 * engine's loader or failed through the same loader's queue. While it is awake the component also
 * serves as the base component's text loader. Its framework update completes the waiting
 * initialisation requests and then runs the updater's queued operations, both against the same
 * update count.
 */
#include "framework/resource/ResourceComponent.h"

#include <algorithm>

#include "engine/assets/AssetLoader.h"
#include "engine/assets/AssetPath.h"
#include "engine/loop/World.h"
#include "framework/base/FrameworkRegistry.h"
#include "framework/core/Log.h"

namespace framework {

std::string_view LoadResourceStatusName(LoadResourceStatus status) {
    switch (status) {
        case LoadResourceStatus::Success:
            return "Success";
        case LoadResourceStatus::NotExist:
            return "NotExist";
        case LoadResourceStatus::NotReady:
            return "NotReady";
        case LoadResourceStatus::DependencyError:
            return "DependencyError";
        case LoadResourceStatus::TypeError:
            return "TypeError";
        case LoadResourceStatus::AssetError:
            return "AssetError";
    }
    // Reached by a value outside the enum, such as one made by a cast.
    return "AssetError";
}

// The counter is shared because load callbacks hold it too: a load that ends after this component
// is gone can still count itself down.
ResourceComponent::ResourceComponent()
    : loading_(std::make_shared<size_t>(0)), updater_(std::make_unique<ResourceUpdater>()) {}

// Repeats the clean-up of OnDestroy for a component that did not get that call; installed_ makes
// the second uninstall do nothing.
ResourceComponent::~ResourceComponent() {
    FrameworkRegistry::UnregisterModule(*this);
    UninstallAssetLoader();
}

void ResourceComponent::OnAwake() {
    // The updater reaches the asset roots through the world, so it gets the world before the
    // component is registered for updates.
    updater_->SetWorld(&world());
    FrameworkRegistry::RegisterModule(*this, ModuleOrder::Resources);
    InstallAssetLoader();
}

void ResourceComponent::Start() {
    // The base may have woken after this component.
    InstallAssetLoader();
}

void ResourceComponent::OnDestroy() {
    UninstallAssetLoader();
}

// Called from both OnAwake and Start, because the base component may not be registered at the
// first call. The flag keeps the second call from installing again.
void ResourceComponent::InstallAssetLoader() {
    auto* base = FrameworkRegistry::GetComponent<BaseComponent>();
    if (installed_ || !base)
        return;
    // The base component keeps this function and may outlive the resource manager, so it holds a
    // weak reference and answers with an error once the manager is gone.
    engine::WeakRef<ResourceComponent> self(this);
    base->SetAssetLoader([self](const std::string& path, int priority, AssetCallback done) {
        ResourceComponent* resources = self.Get();
        if (!resources) {
            done(false, {}, "The resource manager is gone.");
            return;
        }
        LoadAssetCallbacks callbacks;
        callbacks.success = [done](const std::string&, engine::AssetBytes& bytes, float, const ObjectRef&) {
            done(true, std::string(engine::AsText(bytes)), {});
        };
        callbacks.failure = [done](const std::string&, LoadResourceStatus, const std::string& error,
                                   const ObjectRef&) { done(false, {}, error); };
        resources->LoadAsset(path, priority, std::move(callbacks));
    });
    installed_ = true;
}

void ResourceComponent::UninstallAssetLoader() {
    // A component that did not install its loader leaves the base component's loader as it is.
    if (!installed_)
        return;
    installed_ = false;
    if (auto* base = FrameworkRegistry::GetComponent<BaseComponent>())
        base->SetAssetLoader(nullptr);
}

ResourceMode ResourceComponent::GetResourceMode() const {
    auto* base = FrameworkRegistry::GetComponent<BaseComponent>();
    return base ? base->GetResourceMode() : ResourceMode::Package;
}

void ResourceComponent::InitResources(std::function<void()> onComplete) {
    if (GetResourceMode() != ResourceMode::Package) {
        Log::Error(
            "Resources are initialised in the package resource mode only; the updatable modes update them.");
        return;
    }
    // The stamp decides when the request completes: one made while the count is 7 is still waiting
    // at 7 and runs once the count is 8.
    pendingInits_.push_back({FrameworkRegistry::UpdateCount(), std::move(onComplete)});
}

bool ResourceComponent::SetCurrentVariant(std::string variant) {
    // An empty string passes this test, which is how a variant is switched off. Dots and slashes
    // are refused, so a variant can not change the folder or add an extension of its own.
    bool valid = std::all_of(variant.begin(), variant.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
               c == '_';
    });
    if (!valid) {
        Log::Error("Resource variant '{0}' is refused: a variant is letters, digits, '-' and '_' only.",
                   engine::PrintableAssetName(variant));
        return false;
    }
    variant_ = std::move(variant);
    return true;
}

// With variant "en-us", "UI/Logo.png" has its file start at 3 and its dot at 7, giving
// "UI/Logo.en-us.png". In "v1.2/readme" the last dot, at 2, lies before the file start at 5, so it
// belongs to the folder and the result is "v1.2/readme.en-us". A leading dot is no extension
// either: ".config" becomes ".config.en-us".
std::string ResourceComponent::VariantAssetName(std::string_view assetName, std::string_view variant) {
    size_t fileStart = assetName.rfind('/');
    fileStart = fileStart == std::string_view::npos ? 0 : fileStart + 1;
    size_t dot = assetName.rfind('.');
    std::string out;
    if (dot == std::string_view::npos || dot <= fileStart) {
        out.append(assetName).append(".").append(variant);
    } else {
        out.append(assetName.substr(0, dot)).append(".").append(variant).append(assetName.substr(dot));
    }
    return out;
}

// An empty result means failure, and status is written only then, so callers set it to Success
// beforehand.
std::string ResourceComponent::Resolve(const std::string& assetName, LoadResourceStatus& status,
                                       std::string& error) const {
    std::string reason;
    if (!engine::IsSafeAssetName(assetName, &reason)) {
        status = LoadResourceStatus::AssetError;
        error = "Refused asset name '" + engine::PrintableAssetName(assetName) + "': " + reason + ".";
        return {};
    }
    const engine::AssetRoots& roots = world().Service<engine::AssetLoader>().roots();
    // The variant lookup passes no error string: a missing variant is normal, and a reported error
    // should speak of the plain name.
    if (!variant_.empty()) {
        std::string variantName = VariantAssetName(assetName, variant_);
        if (roots.Resolve(variantName))
            return variantName;
    }
    if (roots.Resolve(assetName, &error))
        return assetName;
    status = LoadResourceStatus::NotExist;
    return {};
}

bool ResourceComponent::HasAsset(const std::string& assetName) const {
    LoadResourceStatus status = LoadResourceStatus::Success;
    std::string error;
    bool found = !Resolve(assetName, status, error).empty();
    // A missing asset is an ordinary answer here and is not logged; a refused name is a mistake of
    // the caller.
    if (!found && status == LoadResourceStatus::AssetError)
        Log::Error("{0}", error);
    return found;
}

void ResourceComponent::LoadAsset(const std::string& assetName, int priority, LoadAssetCallbacks callbacks,
                                  ObjectRef userData) {
    engine::AssetLoader& loader = world().Service<engine::AssetLoader>();
    const double started = world().time().unscaledTime;
    engine::WeakRef<ResourceComponent> self(this);
    auto loading = loading_;
    // Counted before anything can fail. The failure function and the success callback each count
    // down once, and one of them ends the load.
    ++*loading;
    auto failure = [self, loading, assetName, userData, fail = callbacks.failure](LoadResourceStatus status,
                                                                                  const std::string& error) {
        // The count drops before the weak reference is tested, so it stays right when the
        // component is gone and the callback is skipped.
        --*loading;
        if (!self)
            return;
        if (fail)
            fail(assetName, status, error, userData);
        else
            Log::Error("Can not load asset '{0}' ({1}): {2}", assetName, LoadResourceStatusName(status),
                       error);
    };

    LoadResourceStatus status = LoadResourceStatus::Success;
    std::string error;
    std::string path = Resolve(assetName, status, error);
    if (path.empty()) {
        if (status == LoadResourceStatus::AssetError)
            Log::Error("{0}", error);
        // Posted instead of called directly, so a caller does not get its failure callback while
        // still inside LoadAsset.
        loader.Post(priority, [failure, status, error] { failure(status, error); });
        return;
    }
    loader.Load(
        std::move(path), priority,
        [self, loading, assetName, userData, started,
         succeed = std::move(callbacks.success)](engine::AssetBytes& bytes) {
            --*loading;
            ResourceComponent* owner = self.Get();
            if (!owner || !succeed)
                return;
            // The subtraction is done in double and narrowed afterwards, which keeps short
            // durations accurate late in a long session.
            auto duration = static_cast<float>(owner->world().time().unscaledTime - started);
            succeed(assetName, bytes, duration, userData);
        },
        [failure](const std::string& message) { failure(LoadResourceStatus::AssetError, message); });
}

void ResourceComponent::FrameworkUpdate(float elapseSeconds, float realElapseSeconds) {
    (void)elapseSeconds;
    (void)realElapseSeconds;
    const uint64_t now = FrameworkRegistry::UpdateCount();
    if (!pendingInits_.empty()) {
        // Requests made earlier in this same update wait for the next one.
        auto later = std::stable_partition(pendingInits_.begin(), pendingInits_.end(),
                                           [now](const PendingInit& p) { return p.madeInUpdate < now; });
        // The due requests are moved out before their callbacks run, because a callback may call
        // InitResources and grow pendingInits_ during the loop.
        completingInits_.assign(std::make_move_iterator(pendingInits_.begin()),
                                std::make_move_iterator(later));
        pendingInits_.erase(pendingInits_.begin(), later);
        for (PendingInit& init : completingInits_)
            if (init.onComplete)
                init.onComplete();
        completingInits_.clear();
    }
    updater_->Update(now);
}

}  // namespace framework
