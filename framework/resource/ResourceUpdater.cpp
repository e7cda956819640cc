#include "framework/resource/ResourceUpdater.h"

#include <algorithm>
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
#include "framework/resource/ResourceUpdateEvents.h"

namespace framework {

namespace {

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad())
        return std::nullopt;
    return std::move(bytes).str();
}

// Through a temporary file and a rename, so a reader never sees half a file.
bool WriteFile(const std::filesystem::path& path, const std::string& bytes, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    return engine::WriteFileAtomically(path, bytes, error,
                                       {.temporarySuffix = ".download", .beforeReplace = {}});
}

bool Matches(const std::optional<std::string>& bytes, const VersionList::Resource& resource) {
    return bytes && bytes->size() == static_cast<size_t>(resource.length) &&
           Crc32(*bytes) == resource.hashCode;
}

std::string Uri(const std::filesystem::path& folder, const std::string& name) {
    return "file://" + std::filesystem::absolute(folder / name).lexically_normal().string();
}

}  // namespace

void ResourceUpdater::Queue(std::function<bool()> step) {
    operations_.push_back({FrameworkRegistry::UpdateCount(), std::move(step)});
}

std::filesystem::path ResourceUpdater::ReadWriteFolder() const {
    return readWritePath_.empty() ? SettingComponent::DefaultDataFolder() / "Resources" : readWritePath_;
}

std::optional<std::filesystem::path> ResourceUpdater::RemoteFolder(std::string& error) const {
    std::string uri = prefixUri_;
    std::replace(uri.begin(), uri.end(), '\\', '/');
    if (uri.empty()) {
        error = "The update prefix URI is not set.";
        return std::nullopt;
    }
    constexpr std::string_view kFile = "file://";
    if (uri.compare(0, kFile.size(), kFile) == 0)
        return std::filesystem::path(uri.substr(kFile.size()));
    if (uri.find("://") != std::string::npos) {
        error = "Update prefix URI '" + uri +
                "' is not a local folder; this build updates from local folders only.";
        return std::nullopt;
    }
    return std::filesystem::path(uri);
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
    return local->internalResourceVersion == latestInternalResourceVersion
               ? CheckVersionListResult::Updated
               : CheckVersionListResult::NeedUpdate;
}

void ResourceUpdater::UpdateVersionList(int versionListLength, int versionListHashCode,
                                        int versionListCompressedLength, int versionListCompressedHashCode,
                                        UpdateVersionListCallbacks callbacks) {
    (void)versionListCompressedLength;
    (void)versionListCompressedHashCode;
    Queue([this, versionListLength, versionListHashCode, callbacks = std::move(callbacks)] {
        std::string error;
        std::string uri = prefixUri_;
        auto fail = [&callbacks, &uri](const std::string& message) {
            if (callbacks.failure)
                callbacks.failure(uri, message);
            else
                Log::Error("Update version list from '{0}' failed: {1}", uri, message);
        };
        std::optional<std::filesystem::path> remote = RemoteFolder(error);
        if (!remote) {
            fail(error);
            return true;
        }
        uri = Uri(*remote, kVersionListFileName);
        std::optional<std::string> bytes = ReadFile(*remote / kVersionListFileName);
        if (!bytes) {
            fail("The version list can not be read from '" + uri + "'.");
            return true;
        }
        if (bytes->size() != static_cast<size_t>(versionListLength)) {
            fail("The version list is " + std::to_string(bytes->size()) + " bytes long, not " +
                 std::to_string(versionListLength) + ".");
            return true;
        }
        if (Crc32(*bytes) != static_cast<uint32_t>(versionListHashCode)) {
            fail("The version list's hash code is " + std::to_string(static_cast<int32_t>(Crc32(*bytes))) +
                 ", not " + std::to_string(versionListHashCode) + ".");
            return true;
        }
        if (!VersionList::Parse(*bytes, &error)) {
            fail("The version list can not be read: " + error + ".");
            return true;
        }
        std::filesystem::path local = ReadWriteFolder() / kVersionListFileName;
        if (!WriteFile(local, *bytes, error)) {
            fail(error);
            return true;
        }
        checked_ = false;
        waiting_.clear();
        if (callbacks.success)
            callbacks.success(local.string(), uri);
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
        std::vector<std::filesystem::path> packaged;
        if (world_)
            for (const auto& root : world_->Service<engine::AssetLoader>().roots().folders())
                if (root != folder)
                    packaged.push_back(root);
        waiting_.clear();
        int64_t total = 0;
        for (const VersionList::Resource& resource : list->resources) {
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
        UseReadWriteFolderFirst();
        if (onComplete)
            onComplete(0, 0, static_cast<int>(waiting_.size()), total, total);
        return true;
    });
}

bool ResourceUpdater::StepUpdate(const UpdateResourcesCompleteCallback& onComplete) {
    auto finish = [this, &onComplete] {
        if (onComplete)
            onComplete(std::string(), !updateFailed_);
        return true;
    };
    if (waiting_.empty())
        return finish();
    std::string error;
    std::optional<std::filesystem::path> remote = RemoteFolder(error);
    Waiting& current = waiting_.front();
    const VersionList::Resource resource = current.resource;
    const std::filesystem::path target = ReadWriteFolder() / resource.name;
    const std::string uri = remote ? Uri(*remote, resource.name) : prefixUri_;
    FireFrameworkEvent({}, ResourceUpdateStartEventArgs::Create(resource.name, target.string(), uri, 0,
                                                                resource.length, current.retries));
    std::optional<std::string> bytes;
    if (remote) {
        bytes = ReadFile(*remote / resource.name);
        if (!bytes)
            error = "Can not read '" + uri + "'.";
        else if (!Matches(bytes, resource))
            error = "The file at '" + uri + "' is not the listed one (length or hash code differs).";
    }
    if (error.empty() && WriteFile(target, *bytes, error)) {
        const int length = static_cast<int>(bytes->size());
        FireFrameworkEvent({}, ResourceUpdateChangedEventArgs::Create(resource.name, target.string(), uri,
                                                                      length, resource.length));
        FireFrameworkEvent({}, ResourceUpdateSuccessEventArgs::Create(resource.name, target.string(), uri,
                                                                      length, resource.length));
        waiting_.erase(waiting_.begin());
    } else {
        ++current.retries;
        FireFrameworkEvent({}, ResourceUpdateFailureEventArgs::Create(resource.name, uri, current.retries,
                                                                      retryCount_, error));
        if (current.retries >= retryCount_) {
            updateFailed_ = true;
            waiting_.erase(waiting_.begin());
        }
    }
    return waiting_.empty() ? finish() : false;
}

void ResourceUpdater::UpdateResources(UpdateResourcesCompleteCallback onComplete) {
    if (!checked_) {
        Log::Error("Resources can not be updated before they are checked.");
        return;
    }
    Queue([this, onComplete = std::move(onComplete)] { return StepUpdate(onComplete); });
}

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
        if (operations_[i].madeInUpdate >= updateCount) {
            ++i;
            continue;
        }
        std::function<bool()> step = operations_[i].step;  // the step may queue more operations
        if (step())
            operations_.erase(operations_.begin() + static_cast<long>(i));
        else
            ++i;
    }
}

}  // namespace framework
