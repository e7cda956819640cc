// The resource manager: loads assets by name and priority on the engine's asset worker and hands
// the bytes to the main thread in a later frame (the AssetLoads phase), through callbacks. It is
// the base component's asset loader once it wakes, so the config, data tables and dictionaries
// load through it too.
//
// Variants: while a current variant is set ("en-us", "zh-cn"), the variant form of a name is
// tried first and the plain name after it. The variant form puts the variant before the file's
// extension: "Assets/GameMain/UI/Logo.png" is looked up as "Assets/GameMain/UI/Logo.zh-cn.png"
// first (a name without extension gets ".zh-cn" appended).
//
// Package mode is this build's normal mode: InitResources has nothing to prepare and answers in
// the next framework update. The updatable mode's operations (version list, check, update and
// verify) work against the update server named by the update prefix URI (see ResourceUpdater).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/base/AssetLoader.h"
#include "framework/base/BaseComponent.h"
#include "framework/base/FrameworkComponent.h"
#include "framework/base/FrameworkModule.h"
#include "framework/core/ObjectRef.h"
#include "framework/resource/LoadAssetCallbacks.h"
#include "framework/resource/ResourceUpdater.h"

namespace framework {

class ResourceComponent final : public FrameworkComponent, public IFrameworkModule {
public:
    ResourceComponent();
    ~ResourceComponent() override;

    // The base component's mode (Package when there is no base).
    ResourceMode GetResourceMode() const;

    // Package mode: `onComplete` runs in a later framework update (never inside this call). In
    // another mode the call is refused with an error and nothing runs.
    void InitResources(std::function<void()> onComplete);

    const std::string& CurrentVariant() const { return variant_; }
    // Letters, digits, '-' and '_' only; "" for none. A refused variant keeps the current one.
    bool SetCurrentVariant(std::string variant);
    // The variant form of `assetName` (see the header comment).
    static std::string VariantAssetName(std::string_view assetName, std::string_view variant);

    // Exactly one callback runs, in a later frame, after this component's checks: a refused name
    // (logged) fails with AssetError, a name no root has with NotExist.
    void LoadAsset(const std::string& assetName, int priority, LoadAssetCallbacks callbacks,
                   ObjectRef userData = {});
    void LoadAsset(const std::string& assetName, LoadAssetCallbacks callbacks, ObjectRef userData = {}) {
        LoadAsset(assetName, 0, std::move(callbacks), std::move(userData));
    }
    // Whether the asset (its variant form or the plain name) can be loaded. A refused name is
    // logged and answers false.
    bool HasAsset(const std::string& assetName) const;
    // Loads asked for and not answered yet.
    size_t LoadingAssetCount() const { return *loading_; }

    // The updatable mode's operations; see ResourceUpdater.h.
    ResourceUpdater& Updater() { return *updater_; }
    void SetUpdatePrefixUri(std::string uri) { updater_->SetUpdatePrefixUri(std::move(uri)); }
    const std::string& UpdatePrefixUri() const { return updater_->UpdatePrefixUri(); }
    CheckVersionListResult CheckVersionList(int latestInternalResourceVersion) {
        return updater_->CheckVersionList(latestInternalResourceVersion);
    }
    void UpdateVersionList(int versionListLength, int versionListHashCode, int versionListCompressedLength,
                           int versionListCompressedHashCode, UpdateVersionListCallbacks callbacks) {
        updater_->UpdateVersionList(versionListLength, versionListHashCode, versionListCompressedLength,
                                    versionListCompressedHashCode, std::move(callbacks));
    }
    void CheckResources(CheckResourcesCompleteCallback onComplete) {
        updater_->CheckResources(std::move(onComplete));
    }
    void UpdateResources(UpdateResourcesCompleteCallback onComplete) {
        updater_->UpdateResources(std::move(onComplete));
    }
    void VerifyResources(VerifyResourcesCompleteCallback onComplete) {
        updater_->VerifyResources(std::move(onComplete));
    }

    void FrameworkUpdate(float elapseSeconds, float realElapseSeconds) override;

protected:
    void OnAwake() override;
    void Start() override;
    void OnDestroy() override;

private:
    struct PendingInit {
        uint64_t madeInUpdate;
        std::function<void()> onComplete;
    };

    void InstallAssetLoader();
    void UninstallAssetLoader();
    // The name to read: the variant form when it exists, else the plain name; empty with `status`
    // and `error` set when neither can be read.
    std::string Resolve(const std::string& assetName, LoadResourceStatus& status, std::string& error) const;

    std::string variant_;
    std::vector<PendingInit> pendingInits_;
    std::vector<PendingInit> completingInits_;
    std::shared_ptr<size_t> loading_;
    std::unique_ptr<ResourceUpdater> updater_;
    bool installed_ = false;
};

}  // namespace framework
