// The updatable resource mode's operations against an update server: the update prefix URI
// ("https://host/path", "http://...", or "file:///folder" for a local copy) names where
// VersionList.json (see VersionList.h) and the resources, under their asset names, are found.
// Both are fetched through the download manager, so its speed counts them and a cut-off download
// resumes on its next attempt. Updated resources and the version list are kept in the read-write
// folder, which goes in front of the asset roots once the resources are checked, so later loads
// read the updated files.
//
// Nothing unchecked is taken: a downloaded file is written beside its old copy ("<name>.update")
// and replaces it only when its length and CRC-32 are the listed ones; one that does not match is
// deleted and fails (the old copy stays). The version list must have the announced length and
// hash and parse as a version list.
//
// Every operation but CheckVersionList answers in a later framework update, never inside the call;
// resources download one at a time. Checking reads the local files on the main thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/ObjectRef.h"
#include "framework/event/EventComponent.h"
#include "framework/resource/VersionList.h"

namespace engine {
class World;
}

namespace framework {

enum class CheckVersionListResult {
    Updated = 0,  // the local version list is the latest
    NeedUpdate,   // missing, unreadable or of another resource version
};

struct UpdateVersionListCallbacks {
    std::function<void(const std::string& downloadPath, const std::string& downloadUri)> success;
    std::function<void(const std::string& downloadUri, const std::string& errorMessage)> failure;
};
using CheckResourcesCompleteCallback =
    std::function<void(int movedCount, int removedCount, int updateCount, int64_t updateTotalLength,
                       int64_t updateTotalCompressedLength)>;
// `resourceGroupName` is empty: every resource belongs to the one default group.
using UpdateResourcesCompleteCallback =
    std::function<void(const std::string& resourceGroupName, bool result)>;
using VerifyResourcesCompleteCallback = std::function<void(bool result)>;

class ResourceUpdater {
public:
    ResourceUpdater() = default;
    ~ResourceUpdater();
    ResourceUpdater(const ResourceUpdater&) = delete;
    ResourceUpdater& operator=(const ResourceUpdater&) = delete;

    static constexpr const char* kVersionListFileName = "VersionList.json";
    static constexpr int kDefaultUpdateRetryCount = 3;

    void SetWorld(engine::World* world) { world_ = world; }

    void SetUpdatePrefixUri(std::string uri) { prefixUri_ = std::move(uri); }
    const std::string& UpdatePrefixUri() const { return prefixUri_; }
    // Where updated resources are kept; the settings store's <data folder>/Resources until set.
    void SetReadWritePath(std::filesystem::path path) { readWritePath_ = std::move(path); }
    const std::filesystem::path& ReadWritePath() const { return readWritePath_; }
    int UpdateRetryCount() const { return retryCount_; }
    void SetUpdateRetryCount(int count) { retryCount_ = count < 1 ? 1 : count; }

    // Compares the local version list with the latest resource version, at once.
    CheckVersionListResult CheckVersionList(int latestInternalResourceVersion) const;
    // Downloads the version list and takes it when its length and hash are the given ones. The
    // server sends the list uncompressed, so the compressed length and hash are not used.
    void UpdateVersionList(int versionListLength, int versionListHashCode, int versionListCompressedLength,
                           int versionListCompressedHashCode, UpdateVersionListCallbacks callbacks);
    // Which resources of the local version list neither the read-write folder nor the packaged
    // assets hold as listed. Nothing is moved or removed here, so both counts are 0.
    void CheckResources(CheckResourcesCompleteCallback onComplete);
    // Downloads every resource the last check found; fires ResourceUpdateStart / Changed / Success
    // / Failure events (ResourceUpdateEvents.h), retrying a failed download up to the retry count
    // (a cut one resumes). A server sending more bytes than listed is cut off and fails.
    void UpdateResources(UpdateResourcesCompleteCallback onComplete);
    // Checks the updated resources in the read-write folder against the version list; a damaged
    // one is deleted (the next check lists it again). Fires the verify events.
    void VerifyResources(VerifyResourcesCompleteCallback onComplete);

    // Resources the last check found and no update has taken yet.
    size_t UpdateWaitingCount() const { return waiting_.size(); }
    // Where a resource or the version list is fetched from.
    std::string RemoteUri(const std::string& name) const;

    // Runs the operations asked for before the framework update `updateCount`.
    void Update(uint64_t updateCount);

private:
    struct Operation {
        uint64_t madeInUpdate;
        std::function<bool()> step;  // true when the operation has finished
    };
    struct Waiting {
        VersionList::Resource resource;
        int retries = 0;
    };
    // A download of the version list (resource empty) or of the resource being updated.
    struct Fetching {
        std::string uri;
        std::filesystem::path target;
        std::filesystem::path staging;  // where the download lands before it is checked
        int length = 0;
        uint32_t hashCode = 0;
        UpdateVersionListCallbacks callbacks;
    };

    void Queue(std::function<bool()> step);
    std::filesystem::path ReadWriteFolder() const;
    std::optional<VersionList> LocalVersionList(std::string& error) const;
    // Starts the download of `fetching`; false with `error` when there is no download manager.
    bool StartDownload(Fetching fetching, std::string& error, int& serialId);
    void StartNextResource();
    void FinishResource(bool ok, const std::string& error);
    // Checks the staged file and moves it into place; false with `error` (the staged file gone).
    bool TakeStaged(const Fetching& fetching, std::string& error);
    void Subscribe();
    void Unsubscribe();
    bool IsMine(const EventArgs& e, int& serialId) const;
    // Takes the version list download `serialId` out of the ones under way; false when it is none.
    bool TakeVersionListFetch(int serialId, Fetching& fetching);
    void OnDownloadUpdate(const ObjectRef& sender, const EventArgs& e);
    void OnDownloadSuccess(const ObjectRef& sender, const EventArgs& e);
    void OnDownloadFailure(const ObjectRef& sender, const EventArgs& e);
    void UseReadWriteFolderFirst();

    engine::World* world_ = nullptr;
    std::string prefixUri_;
    std::filesystem::path readWritePath_;
    int retryCount_ = kDefaultUpdateRetryCount;
    bool checked_ = false;
    bool updateFailed_ = false;
    std::vector<Waiting> waiting_;
    std::vector<Operation> operations_;
    std::vector<std::pair<int, Fetching>> versionLists_;  // by the download's serial id
    int resourceSerial_ = 0;                              // the resource download, or 0
    Fetching resource_;
    UpdateResourcesCompleteCallback updateComplete_;
    std::vector<std::pair<int, SubscriptionId>> subscriptions_;
};

}  // namespace framework
