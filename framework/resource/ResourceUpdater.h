// The updatable resource mode's operations, against a local folder that stands in for the update
// server (this build downloads nothing): the update prefix URI names that folder ("file:///path",
// or a plain path), which holds VersionList.json (see VersionList.h) and the resources under their
// asset names. Updated resources and the downloaded version list are kept in the read-write
// folder, which goes in front of the asset roots once the resources are checked, so later loads
// read the updated files.
//
// Every operation but CheckVersionList answers in a later framework update, never inside the call;
// an update copies one resource per framework update. Files are read and written on the main
// thread: this path only serves the dormant update procedures and its files are small.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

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
    static constexpr const char* kVersionListFileName = "VersionList.json";
    static constexpr int kDefaultUpdateRetryCount = 3;

    void SetWorld(engine::World* world) { world_ = world; }

    void SetUpdatePrefixUri(std::string uri) { prefixUri_ = std::move(uri); }
    const std::string& UpdatePrefixUri() const { return prefixUri_; }
    // Where updated resources are kept; <data folder>/Resources until set.
    void SetReadWritePath(std::filesystem::path path) { readWritePath_ = std::move(path); }
    const std::filesystem::path& ReadWritePath() const { return readWritePath_; }
    int UpdateRetryCount() const { return retryCount_; }
    void SetUpdateRetryCount(int count) { retryCount_ = count < 1 ? 1 : count; }

    // Compares the local version list with the latest resource version, at once.
    CheckVersionListResult CheckVersionList(int latestInternalResourceVersion) const;
    // Takes the version list from the update folder when its length and hash are the given ones.
    // The compressed length and hash are not checked: the folder holds the list uncompressed.
    void UpdateVersionList(int versionListLength, int versionListHashCode, int versionListCompressedLength,
                           int versionListCompressedHashCode, UpdateVersionListCallbacks callbacks);
    // Which resources of the local version list neither the read-write folder nor the packaged
    // assets hold as listed. Nothing is moved or removed here, so both counts are 0.
    void CheckResources(CheckResourcesCompleteCallback onComplete);
    // Copies every resource the last check found; fires ResourceUpdateStart / Changed / Success /
    // Failure events (ResourceUpdateEvents.h), retrying a failed copy up to the retry count.
    void UpdateResources(UpdateResourcesCompleteCallback onComplete);
    // Checks the updated resources in the read-write folder against the version list; a damaged
    // one is deleted (the next check lists it again). Fires the verify events.
    void VerifyResources(VerifyResourcesCompleteCallback onComplete);

    // Resources the last check found and no update has copied yet.
    size_t UpdateWaitingCount() const { return waiting_.size(); }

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

    void Queue(std::function<bool()> step);
    std::filesystem::path ReadWriteFolder() const;
    // The update folder; nullopt with `error` set for a URI that names no local folder.
    std::optional<std::filesystem::path> RemoteFolder(std::string& error) const;
    std::optional<VersionList> LocalVersionList(std::string& error) const;
    bool StepUpdate(const UpdateResourcesCompleteCallback& onComplete);
    void UseReadWriteFolderFirst();

    engine::World* world_ = nullptr;
    std::string prefixUri_;
    std::filesystem::path readWritePath_;
    int retryCount_ = kDefaultUpdateRetryCount;
    bool checked_ = false;
    bool updateFailed_ = false;
    std::vector<Waiting> waiting_;
    std::vector<Operation> operations_;
};

}  // namespace framework
