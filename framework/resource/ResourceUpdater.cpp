/*
 * Brings a local folder of resources in line with a version list from an update server. Requests
 * to update, check or verify queue steps that Update runs in a later framework update, and
 * download events carry the work on, matched by serial number. A download lands in a staging file
 * and replaces its target only after its length and hash agree with the list. A check fills
 * waiting_, and an update works through it one resource at a time. A new version list or a failed
 * verification clears checked_, so another check must precede the next update.
 */
#include "framework/resource/ResourceUpdater.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/assets/AssetLoader.h"
#include "engine/io/AtomicFile.h"
#include "engine/loop/World.h"
#include "framework/base/FrameworkRegistry.h"
#include "framework/core/Log.h"
#include "framework/data/ReadDataAsset.h"
#include "framework/data/SettingComponent.h"
#include "framework/download/DownloadComponent.h"
#include "framework/download/DownloadEvents.h"
#include "framework/resource/ResourceUpdateEvents.h"

namespace framework {

namespace {

// No value means missing, not a regular file, or unreadable; an empty file gives an empty string.
// The whole file is held in memory.
std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return std::nullopt;
    // Binary mode matters: translated line ends would change both the length and the hash.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad())
        return std::nullopt;
    return std::move(bytes).str();
}

bool Matches(const std::optional<std::string>& bytes, const VersionList::Resource& resource) {
    // The cheap length test comes first and spares the hash for a file of the wrong size. A
    // negative listed length turns into a huge number here and matches no file.
    return bytes && bytes->size() == static_cast<size_t>(resource.length) &&
           Crc32(*bytes) == resource.hashCode;
}

// The asset name as it goes into an address: letters, digits, "-._~/" as they are, the rest
// percent-encoded.
std::string EncodePath(const std::string& name) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The bytes are taken as unsigned because isalnum must not get a negative value, and the shift
    // below would give a negative index.
    for (unsigned char c : name) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            // The high half of the byte comes first: a space, 0x20, becomes "%20".
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

// The hash is printed as a signed number, the form in which UpdateVersionList takes it: 0xFFFFFFFF
// appears as -1.
std::string Describe(const std::string& bytes) {
    return std::to_string(bytes.size()) + " bytes, hash code " +
           std::to_string(static_cast<int32_t>(Crc32(bytes)));
}

}  // namespace

// A step returns true when it is finished and false to be kept for the next update. The stamp
// holds it back until the count has moved on.
void ResourceUpdater::Queue(std::function<bool()> step) {
    operations_.push_back({FrameworkRegistry::UpdateCount(), std::move(step)});
}

// A path that was set is used as it is; the "Resources" subfolder is added to the settings' data
// folder only. The folder is worked out at each call, so a changed path counts from the next use.
std::filesystem::path ResourceUpdater::ReadWriteFolder() const {
    if (!readWritePath_.empty())
        return readWritePath_;
    auto* settings = FrameworkRegistry::GetComponent<SettingComponent>();
    return (settings ? settings->DataFolder() : SettingComponent::DefaultDataFolder()) / "Resources";
}

ResourceUpdater::~ResourceUpdater() {
    // Running downloads carry this object as their user data, so they are withdrawn while it still
    // exists, before the handlers are unsubscribed.
    if (auto* downloads = FrameworkRegistry::GetComponent<DownloadComponent>()) {
        for (const auto& [serialId, fetching] : versionLists_)
            downloads->RemoveDownload(serialId);
        if (resourceSerial_ != 0)
            downloads->RemoveDownload(resourceSerial_);
    }
    Unsubscribe();
}

// Backslashes become slashes and trailing slashes go, so exactly one slash joins the prefix and
// the encoded name. A prefix without a scheme is taken as a local folder and made absolute. An
// empty prefix is not reported here; StartDownload refuses it.
std::string ResourceUpdater::RemoteUri(const std::string& name) const {
    std::string prefix = prefixUri_;
    std::replace(prefix.begin(), prefix.end(), '\\', '/');
    while (!prefix.empty() && prefix.back() == '/')
        prefix.pop_back();
    if (prefix.find("://") == std::string::npos && !prefix.empty())
        prefix = "file://" + std::filesystem::absolute(prefix).lexically_normal().string();
    return prefix + "/" + EncodePath(name);
}

void ResourceUpdater::Subscribe() {
    // Called before each download, but the handlers must be added once, or one event would be
    // handled twice. Without an event component the list stays empty and the next download tries
    // again.
    if (!subscriptions_.empty())
        return;
    auto* events = FrameworkRegistry::GetComponent<EventComponent>();
    if (!events)
        return;
    subscriptions_ = {
        {DownloadUpdateEventArgs::EventId(),
         events->Subscribe(DownloadUpdateEventArgs::EventId(), this, &ResourceUpdater::OnDownloadUpdate)},
        {DownloadSuccessEventArgs::EventId(),
         events->Subscribe(DownloadSuccessEventArgs::EventId(), this, &ResourceUpdater::OnDownloadSuccess)},
        {DownloadFailureEventArgs::EventId(),
         events->Subscribe(DownloadFailureEventArgs::EventId(), this, &ResourceUpdater::OnDownloadFailure)},
    };
}

void ResourceUpdater::Unsubscribe() {
    if (auto* events = FrameworkRegistry::GetComponent<EventComponent>())
        for (const auto& [eventId, subscription] : subscriptions_)
            events->Unsubscribe(eventId, subscription);
    subscriptions_.clear();
}

// Both refusals come before anything is subscribed or added, so a false result leaves no download
// behind and serialId unchanged.
bool ResourceUpdater::StartDownload(Fetching fetching, std::string& error, int& serialId) {
    auto* downloads = FrameworkRegistry::GetComponent<DownloadComponent>();
    if (!downloads) {
        error = "There is no download manager.";
        return false;
    }
    if (prefixUri_.empty()) {
        error = "The update prefix URI is not set.";
        return false;
    }
    Subscribe();
    // Passing this object as user data is what lets IsMine tell these downloads from those of
    // other users of the download manager.
    serialId = downloads->AddDownloadToFile(fetching.staging, fetching.uri, this);
    return true;
}

// The cast holds because the callers are handlers of download events. The serial number is written
// even when the answer is false.
bool ResourceUpdater::IsMine(const EventArgs& e, int& serialId) const {
    const auto& download = static_cast<const DownloadEventArgsBase&>(e);
    serialId = download.SerialId();
    return download.UserData().As<ResourceUpdater>() == this;
}

// The tests form a chain in which a later one runs only if the earlier ones passed: readable,
// right length and hash, parsable if it is the version list, and finally moved into place. The
// target is not touched before that last step, so a bad download leaves the old copy usable.
bool ResourceUpdater::TakeStaged(const Fetching& fetching, std::string& error) {
    std::error_code ec;
    std::optional<std::string> bytes = ReadFile(fetching.staging);
    if (!bytes) {
        error = "The download of '" + fetching.uri + "' can not be read back.";
    } else if (bytes->size() != static_cast<size_t>(fetching.length) || Crc32(*bytes) != fetching.hashCode) {
        error = "The file from '" + fetching.uri + "' is not the listed one (" + Describe(*bytes) +
                "; listed " + std::to_string(fetching.length) + " bytes, hash code " +
                std::to_string(static_cast<int32_t>(fetching.hashCode)) + "); the old copy is kept.";
    } else if (fetching.target.filename() == kVersionListFileName && !VersionList::Parse(*bytes, &error)) {
        error = "The version list from '" + fetching.uri + "' can not be read: " + error + ".";
    } else if (!engine::ReplaceFileDurably(fetching.staging, fetching.target, error)) {
        error = "Can not move the download into '" + fetching.target.string() + "': " + error;
    } else {
        return true;
    }
    // A refused file is removed so that it is not left beside the target. A failure to remove it
    // is ignored, as the error to report is already set.
    std::filesystem::remove(fetching.staging, ec);
    return false;
}

std::optional<VersionList> ResourceUpdater::LocalVersionList(std::string& error) const {
    std::filesystem::path file = ReadWriteFolder() / kVersionListFileName;
    std::optional<std::string> text = ReadFile(file);
    if (!text) {
        error = "there is no version list at '" + file.string() + "'";
        return std::nullopt;
    }
    return VersionList::Parse(*text, &error);
}

CheckVersionListResult ResourceUpdater::CheckVersionList(int latestInternalResourceVersion) const {
    std::string error;
    std::optional<VersionList> local = LocalVersionList(error);
    if (!local) {
        Log::Debug("The version list needs an update: {0}.", error);
        return CheckVersionListResult::NeedUpdate;
    }
    // The numbers are compared for equality, not order: a local version 12 needs an update when
    // the latest is given as 10, so a server can go back to an older list.
    return local->internalResourceVersion == latestInternalResourceVersion
               ? CheckVersionListResult::Updated
               : CheckVersionListResult::NeedUpdate;
}

void ResourceUpdater::UpdateVersionList(int versionListLength, int versionListHashCode,
                                        int versionListCompressedLength, int versionListCompressedHashCode,
                                        UpdateVersionListCallbacks callbacks) {
    (void)versionListCompressedLength;
    (void)versionListCompressedHashCode;
    Fetching fetching;
    fetching.uri = RemoteUri(kVersionListFileName);
    fetching.target = ReadWriteFolder() / kVersionListFileName;
    // The staging file lies beside its target with ".update" added to the name, so the final move
    // stays inside one folder.
    fetching.staging = fetching.target;
    fetching.staging += ".update";
    fetching.length = versionListLength;
    // The cast keeps the bits, so a hash given as -1 compares equal to 0xFFFFFFFF from Crc32.
    fetching.hashCode = static_cast<uint32_t>(versionListHashCode);
    fetching.callbacks = std::move(callbacks);
    Queue([this, fetching = std::move(fetching)]() mutable {
        std::string error;
        int serialId = 0;
        // StartDownload receives a copy, so fetching is still whole when it is stored under its
        // serial number or used to report the failure.
        if (StartDownload(fetching, error, serialId)) {
            versionLists_.emplace_back(serialId, std::move(fetching));
        } else if (fetching.callbacks.failure) {
            fetching.callbacks.failure(fetching.uri, error);
        } else {
            Log::Error("Update version list from '{0}' failed: {1}", fetching.uri, error);
        }
        // The step must not run twice, since its captured data may have been moved away.
        return true;
    });
}

void ResourceUpdater::UseReadWriteFolderFirst() {
    if (!world_)
        return;
    engine::AssetLoader& loader = world_->Service<engine::AssetLoader>();
    std::filesystem::path folder = ReadWriteFolder();
    std::vector<std::filesystem::path> folders = loader.roots().folders();
    if (!folders.empty() && folders.front() == folder)
        return;
    // Removing the folder from a later place first keeps it from being listed twice once it is put
    // in front.
    std::erase(folders, folder);
    folders.insert(folders.begin(), folder);
    loader.SetRoots(engine::AssetRoots(std::move(folders)));
}

void ResourceUpdater::CheckResources(CheckResourcesCompleteCallback onComplete) {
    Queue([this, onComplete = std::move(onComplete)] {
        std::string error;
        std::optional<VersionList> list = LocalVersionList(error);
        if (!list) {
            Log::Error("Can not check resources: {0}.", error);
            return true;
        }
        const std::filesystem::path folder = ReadWriteFolder();
        // The read-write folder is searched on its own below, so it is left out here and its files
        // are not read twice.
        std::vector<std::filesystem::path> packaged;
        if (world_)
            for (const auto& root : world_->Service<engine::AssetLoader>().roots().folders())
                if (root != folder)
                    packaged.push_back(root);
        waiting_.clear();
        int64_t total = 0;
        for (const VersionList::Resource& resource : list->resources) {
            // A resource counts as present when one copy matches, in the read-write folder or in a
            // packaged root, and the search stops there. If two of three resources match nowhere
            // and are listed with 100 and 50 bytes, waiting_ holds 2 and the total is 150.
            bool present = Matches(ReadFile(folder / resource.name), resource);
            for (size_t i = 0; !present && i < packaged.size(); ++i)
                present = Matches(ReadFile(packaged[i] / resource.name), resource);
            if (present)
                continue;
            waiting_.push_back({resource, 0});
            total += resource.length;
        }
        checked_ = true;
        updateFailed_ = false;
        // From here on the loader looks in the folder that updates write to, including files from
        // an earlier run.
        UseReadWriteFolderFirst();
        if (onComplete)
            onComplete(0, 0, static_cast<int>(waiting_.size()), total, total);
        return true;
    });
}

// Works on the front of waiting_, which stays there until FinishResource removes it. An empty list
// ends the update, so an update with nothing to fetch completes on its first step.
void ResourceUpdater::StartNextResource() {
    if (waiting_.empty()) {
        // The member is emptied before the call because it also marks an update as running: the
        // callback may then ask for another one. A moved-from function has no certain state, hence
        // the explicit reset.
        UpdateResourcesCompleteCallback onComplete = std::move(updateComplete_);
        updateComplete_ = {};
        if (onComplete)
            onComplete(std::string(), !updateFailed_);
        return;
    }
    const Waiting& current = waiting_.front();
    resource_ = Fetching{};
    resource_.uri = RemoteUri(current.resource.name);
    resource_.target = ReadWriteFolder() / current.resource.name;
    resource_.staging = resource_.target;
    resource_.staging += ".update";
    resource_.length = current.resource.length;
    resource_.hashCode = current.resource.hashCode;
    // Bytes from an interrupted attempt are looked for under the staging name plus ".download".
    // They serve only the length in the start event, and a file that can not be measured counts as
    // 0.
    std::filesystem::path partial = resource_.staging;
    partial += ".download";
    std::error_code ec;
    const auto held =
        std::filesystem::is_regular_file(partial, ec) ? std::filesystem::file_size(partial, ec) : 0;
    FireFrameworkEvent({}, ResourceUpdateStartEventArgs::Create(
                               current.resource.name, resource_.target.string(), resource_.uri,
                               ec ? 0 : static_cast<int>(held), current.resource.length, current.retries));
    std::string error;
    // A download that can not be started takes the same path as one that failed, so it uses up an
    // attempt and the update still reaches its end.
    if (!StartDownload(resource_, error, resourceSerial_)) {
        resourceSerial_ = 0;
        FinishResource(false, error);
    }
}

// Ends one attempt on the front of waiting_, which must not be empty. The serial number is cleared
// first, so a late event of this download no longer matches.
void ResourceUpdater::FinishResource(bool ok, const std::string& error) {
    resourceSerial_ = 0;
    Waiting& current = waiting_.front();
    const std::string name = current.resource.name;
    if (ok) {
        const int length = current.resource.length;
        FireFrameworkEvent({}, ResourceUpdateSuccessEventArgs::Create(name, resource_.target.string(),
                                                                      resource_.uri, length, length));
        waiting_.erase(waiting_.begin());
    } else {
        // With retryCount_ at 3, the first and second failures leave the resource in front to be
        // tried again, and the third drops it. The other resources are still fetched, but the
        // update will report failure.
        ++current.retries;
        FireFrameworkEvent({}, ResourceUpdateFailureEventArgs::Create(name, resource_.uri, current.retries,
                                                                      retryCount_, error));
        if (current.retries >= retryCount_) {
            updateFailed_ = true;
            waiting_.erase(waiting_.begin());
        }
    }
    // The next one starts in a later update, never inside a handler of this one.
    Queue([this] {
        StartNextResource();
        return true;
    });
}

void ResourceUpdater::UpdateResources(UpdateResourcesCompleteCallback onComplete) {
    if (!checked_) {
        Log::Error("Resources can not be updated before they are checked.");
        return;
    }
    // The serial number is 0 between two downloads, so the stored callback is what shows that an
    // update is still under way.
    if (resourceSerial_ != 0 || updateComplete_) {
        Log::Error("Resources are being updated already.");
        return;
    }
    // An empty callback is replaced by one that does nothing, because an empty updateComplete_
    // would look as if no update were running.
    updateComplete_ = onComplete ? std::move(onComplete) : [](const std::string&, bool) {};
    Queue([this] {
        StartNextResource();
        return true;
    });
}

void ResourceUpdater::OnDownloadUpdate(const ObjectRef&, const EventArgs& e) {
    int serialId = 0;
    if (!IsMine(e, serialId) || serialId != resourceSerial_)
        return;
    const int64_t current = static_cast<const DownloadUpdateEventArgs&>(e).CurrentLength();
    // Stops an oversized download early instead of waiting for the length test at its end. With
    // 100 bytes listed, 100 received is still accepted and 101 is not.
    if (current > resource_.length) {
        if (auto* downloads = FrameworkRegistry::GetComponent<DownloadComponent>())
            downloads->RemoveDownload(serialId);
        // The download may have finished on its worker already: nothing of it is kept.
        std::error_code ec;
        std::filesystem::remove(resource_.staging, ec);
        FinishResource(false, "The server sends more than the listed " + std::to_string(resource_.length) +
                                  " bytes of '" + resource_.uri + "'.");
        return;
    }
    FireFrameworkEvent({}, ResourceUpdateChangedEventArgs::Create(
                               waiting_.front().resource.name, resource_.target.string(), resource_.uri,
                               static_cast<int>(current), resource_.length));
}

// The entry is taken out before the caller runs its callbacks, which may then ask for another
// version list. An unknown serial number gives false and leaves fetching as it was.
bool ResourceUpdater::TakeVersionListFetch(int serialId, Fetching& fetching) {
    auto it = std::find_if(versionLists_.begin(), versionLists_.end(),
                           [serialId](const auto& entry) { return entry.first == serialId; });
    if (it == versionLists_.end())
        return false;
    fetching = std::move(it->second);
    versionLists_.erase(it);
    return true;
}

void ResourceUpdater::OnDownloadSuccess(const ObjectRef&, const EventArgs& e) {
    int serialId = 0;
    if (!IsMine(e, serialId))
        return;
    std::string error;
    // The current resource is tried first, then the version lists. A serial number found in
    // neither belongs to a download already given up and is ignored.
    if (serialId == resourceSerial_) {
        const bool ok = TakeStaged(resource_, error);
        FinishResource(ok, error);
        return;
    }
    Fetching fetching;
    if (!TakeVersionListFetch(serialId, fetching))
        return;
    if (!TakeStaged(fetching, error)) {
        if (fetching.callbacks.failure)
            fetching.callbacks.failure(fetching.uri, error);
        return;
    }
    // The waiting resources were worked out from the old list, so they are dropped. This comes
    // before the callback, which may ask for a new check.
    checked_ = false;
    waiting_.clear();
    if (fetching.callbacks.success)
        fetching.callbacks.success(fetching.target.string(), fetching.uri);
}

void ResourceUpdater::OnDownloadFailure(const ObjectRef&, const EventArgs& e) {
    int serialId = 0;
    if (!IsMine(e, serialId))
        return;
    // The reference points into the event and is used only while the handler runs.
    const std::string& error = static_cast<const DownloadFailureEventArgs&>(e).ErrorMessage();
    if (serialId == resourceSerial_) {
        FinishResource(false, error);
        return;
    }
    Fetching fetching;
    if (!TakeVersionListFetch(serialId, fetching))
        return;
    if (fetching.callbacks.failure)
        fetching.callbacks.failure(fetching.uri, error);
}

// Covers the listed resources that exist in the read-write folder. Packaged copies are not read,
// and a resource missing from the folder is no failure, so an empty folder verifies as true.
void ResourceUpdater::VerifyResources(VerifyResourcesCompleteCallback onComplete) {
    Queue([this, onComplete = std::move(onComplete)] {
        std::string error;
        std::optional<VersionList> list = LocalVersionList(error);
        if (!list) {
            Log::Error("Can not verify resources: {0}.", error);
            if (onComplete)
                onComplete(false);
            return true;
        }
        const std::filesystem::path folder = ReadWriteFolder();
        // The pointers lead into the list, which stays alive and unchanged until the step ends. A
        // first pass is needed because the start event carries the count and total before the
        // first verdict.
        std::vector<const VersionList::Resource*> updated;
        int64_t total = 0;
        std::error_code ec;
        for (const VersionList::Resource& resource : list->resources) {
            if (std::filesystem::exists(folder / resource.name, ec)) {
                updated.push_back(&resource);
                total += resource.length;
            }
        }
        FireFrameworkEvent({}, ResourceVerifyStartEventArgs::Create(static_cast<int>(updated.size()), total));
        bool result = true;
        for (const VersionList::Resource* resource : updated) {
            if (Matches(ReadFile(folder / resource->name), *resource)) {
                FireFrameworkEvent({},
                                   ResourceVerifySuccessEventArgs::Create(resource->name, resource->length));
                continue;
            }
            result = false;
            // With the bad copy gone, the next check looks for a packaged match and otherwise
            // lists the resource for download. Clearing checked_ makes that check necessary before
            // an update.
            std::filesystem::remove(folder / resource->name, ec);
            checked_ = false;
            FireFrameworkEvent({}, ResourceVerifyFailureEventArgs::Create(resource->name, 0));
        }
        if (onComplete)
            onComplete(result);
        return true;
    });
}

void ResourceUpdater::Update(uint64_t updateCount) {
    // Each operation runs once per update, in request order; one asked for now waits for the next.
    for (size_t i = 0; i < operations_.size();) {
        // A step queued during this update carries the current count, so it is passed over even
        // though the loop reaches it.
        if (operations_[i].madeInUpdate >= updateCount) {
            ++i;
            continue;
        }
        std::function<bool()> step = operations_[i].step;  // the step may queue more operations
        // Steps add operations at the end only, so index i still names this one after the call.
        // Erasing it moves the next operation to i, which is why i advances only when the step is
        // kept.
        if (step())
            operations_.erase(operations_.begin() + static_cast<long>(i));
        else
            ++i;
    }
}

}  // namespace framework
