/*
 * Downloads files on a worker and reports them as events from the framework update. Adding a
 * download makes a pending entry under a new serial number and posts a job; the job shares only a
 * Progress (byte counts and the cancel flag) and the results queue with the component.
 * FrameworkUpdate() turns changed counts into update events, then matches finished results to
 * their pending entries and fires success or failure. pending_ and order_ must hold the same
 * serial numbers: order_ gives the order of the update events, pending_ the data. Removing a
 * download drops its entry at once, and a result that arrives later finds none and fires nothing.
 */
#include "framework/download/DownloadComponent.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "engine/assets/AssetPath.h"
#include "engine/io/AtomicFile.h"
#include "framework/base/FrameworkRegistry.h"
#include "framework/core/Log.h"
#include "framework/data/ReadDataAsset.h"
#include "framework/data/SettingComponent.h"
#include "framework/download/DownloadEvents.h"
#include "framework/webrequest/Transport.h"

namespace framework {

namespace fs = std::filesystem;

namespace {
constexpr float kSpeedWindowSeconds = 1.0f;

// Runs on the worker: fetches into "<path>.download", resuming from what an earlier attempt left
// there, and renames it to `path` when complete. A cut connection keeps the partial file for the
// next attempt; a refused address, an error status or a removal deletes it.
bool DownloadTo(const fs::path& path, Transport::Request& request, std::atomic<int64_t>& length,
                std::atomic<int64_t>& resumedFrom, const std::atomic<bool>& removed, std::string& error) {
    std::error_code fsError;
    fs::create_directories(path.parent_path(), fsError);
    if (fsError) {
        error = "can not make folder '" + path.parent_path().string() + "': " + fsError.message();
        return false;
    }
    fs::path partial = path;
    partial += ".download";
    const auto held = fs::is_regular_file(partial, fsError) ? fs::file_size(partial, fsError) : 0;
    // A failed file_size() returns the largest unsigned value, so on an error the count is ignored
    // and the download starts from zero.
    request.resumeFrom = fsError ? 0 : static_cast<int64_t>(held);
    bool ok;
    Transport::Failure failure = Transport::Failure::None;
    {
        std::ofstream file;
        Transport::BodySink sink;
        sink.start = [&](Transport::BodyStart start, std::string& sinkError) {
            const bool resumed = start == Transport::BodyStart::Resumed;
            // Asking to resume does not mean the transfer does: unless the body starts as Resumed,
            // the partial file is emptied, as appending a whole body to the old bytes would
            // corrupt it.
            file.open(partial, std::ios::binary | (resumed ? std::ios::app : std::ios::trunc));
            if (!file) {
                sinkError = "can not write '" + partial.string() + "'";
                return false;
            }
            // resumedFrom is set before length, so an update that sees the resumed length also
            // sees how much of it is old and does not count it as received.
            resumedFrom = resumed ? request.resumeFrom : 0;
            length = resumedFrom.load();
            return true;
        };
        sink.chunk = [&](std::string_view chunk, std::string& sinkError) {
            file.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
            if (!file) {
                sinkError = "can not write '" + partial.string() + "'";
                return false;
            }
            length += static_cast<int64_t>(chunk.size());
            return true;
        };
        ok = Transport::Fetch(request, sink, error, &failure);
        // Closing writes out what the stream still buffers, so a full disk may show only here. It
        // also has to happen before the rename, which must move a complete file.
        file.close();
        if (ok && !file) {
            error = "can not write '" + partial.string() + "'";
            ok = false;
        }
    }
    if (ok) {
        std::string why;
        if (!engine::ReplaceFileDurably(partial, path, why)) {
            error = "can not move the download into '" + path.string() + "': " + why;
            ok = false;
        }
    }
    // Cancelled has two causes: the worker stopping, which keeps the partial file, and a removal,
    // which sets `removed` and deletes it. Errors in writing or renaming after a complete fetch
    // leave `failure` at None, so they delete it too.
    const bool resumable =
        failure == Transport::Failure::Connection || (failure == Transport::Failure::Cancelled && !removed);
    if (!ok && !resumable)
        fs::remove(partial, fsError);
    return ok;
}
}  // namespace

DownloadComponent::~DownloadComponent() {
    // The worker stops a running download as it is destroyed; its partial file stays for the next
    // start to resume.
    FrameworkRegistry::UnregisterModule(*this);
}

void DownloadComponent::OnAwake() {
    FrameworkRegistry::RegisterModule(*this, ModuleOrder::Network);
}

fs::path DownloadComponent::DataFolder() const {
    // A folder set on this component wins over the setting component's, and the default is used
    // when neither is there.
    if (!dataFolder_.empty())
        return dataFolder_;
    if (auto* settings = FrameworkRegistry::GetComponent<SettingComponent>())
        return settings->DataFolder();
    return SettingComponent::DefaultDataFolder();
}

int DownloadComponent::AddDownload(const std::string& downloadPath, const std::string& downloadUri,
                                   ObjectRef userData) {
    std::string reason;
    if (engine::IsSafeAssetName(downloadPath, &reason))
        return AddDownloadToFile(DataFolder() / fs::path(downloadPath), downloadUri, std::move(userData));
    // A refused path still gets a serial number and a pending entry, as FrameworkUpdate() reports
    // a failure only for a result whose entry it finds. Its Progress stays at zero but must exist,
    // since the update and the removals read it without a null check.
    const int serialId = ++serial_;
    pending_.emplace(serialId, Pending{engine::PrintableAssetName(downloadPath), downloadUri,
                                       std::move(userData), std::make_shared<Progress>(), 0});
    order_.push_back(serialId);
    // Reported in the next update like every other failure.
    results_->Push(
        Result{serialId,
               false,
               0,
               "download path '" + engine::PrintableAssetName(downloadPath) + "' is refused: " + reason,
               {}});
    return serialId;
}

int DownloadComponent::AddDownloadToFile(const fs::path& file, const std::string& downloadUri,
                                         ObjectRef userData) {
    const int serialId = ++serial_;
    auto progress = std::make_shared<Progress>();
    pending_.emplace(serialId, Pending{file.string(), downloadUri, std::move(userData), progress, 0});
    order_.push_back(serialId);

    Transport::Request request;
    request.uri = downloadUri;
    request.timeoutSeconds = 0;  // a large file may take long; only a silent connection gives up
    request.stallSeconds = timeout_;
    // The job works on copies and shared objects and never touches pending_ or order_, which
    // therefore need no lock.
    worker_.Post([serialId, file, request = std::move(request), progress,
                  results = results_](const std::atomic<bool>& stopping) mutable {
        // Removed before its turn came: its entry is already gone, so no result is owed.
        if (progress->cancelled)
            return;
        request.cancelled = [&stopping, progress] { return stopping || progress->cancelled; };
        std::string error;
        bool ok =
            DownloadTo(file, request, progress->length, progress->resumedFrom, progress->cancelled, error);
        results->Push(
            Result{serialId, ok, progress->length, std::move(error), ok ? file.string() : std::string()});
    });
    return serialId;
}

bool DownloadComponent::RemoveDownload(int serialId) {
    auto it = pending_.find(serialId);
    if (it == pending_.end())
        return false;
    // The job holds its own share of the Progress, so the flag still reaches it after the entry is
    // erased.
    it->second.progress->cancelled = true;
    pending_.erase(it);
    std::erase(order_, serialId);
    return true;
}

void DownloadComponent::RemoveAllDownloads() {
    for (auto& [serialId, pending] : pending_)
        pending.progress->cancelled = true;
    pending_.clear();
    order_.clear();
}

void DownloadComponent::UpdateSpeed(float realElapseSeconds, int64_t bytes) {
    speedSamples_.push_back({realElapseSeconds, bytes});
    speedSeconds_ += realElapseSeconds;
    speedBytes_ += bytes;
    // Drops the oldest sample only while the rest still cover the window. At 0.4 s and 1000 bytes
    // a frame, three samples (1.2 s) stay, since two cover just 0.8 s; a fourth makes 1.6 s, and
    // the oldest goes. The speed is then 3000 / 1.2 = 2500 bytes per second.
    while (speedSamples_.size() > 1 && speedSeconds_ - speedSamples_.front().seconds >= kSpeedWindowSeconds) {
        speedSeconds_ -= speedSamples_.front().seconds;
        speedBytes_ -= speedSamples_.front().bytes;
        speedSamples_.pop_front();
    }
    // The sum is zero when no time has passed, as in a first update of zero length.
    currentSpeed_ = speedSeconds_ > 0 ? static_cast<float>(double(speedBytes_) / speedSeconds_) : 0.0f;
}

void DownloadComponent::Fail(int serialId, Pending pending, std::string error) {
    // Logged first, because the event below moves the texts out of `pending` and `error`.
    Log::Warning("Download of '{0}' to '{1}' failed: {2}", pending.uri, pending.path, error);
    FireFrameworkEvent(
        this, DownloadFailureEventArgs::Create(serialId, std::move(pending.path), std::move(pending.uri),
                                               std::move(error), std::move(pending.userData)));
}

void DownloadComponent::FrameworkUpdate(float, float realElapseSeconds) {
    // Taken before the counts are read: a job pushes its result after its last change to the
    // length, so the loop below sees the final length of every result taken here.
    results_->TakeAll(taken_);
    int64_t received = 0;
    // Progress first, so a download's last update comes before its success.
    for (int serialId : order_) {
        // at() throws for a serial number without an entry, so whatever erases from pending_ must
        // erase from order_ too.
        Pending& pending = pending_.at(serialId);
        int64_t length = pending.progress->length;
        if (length == pending.reported)
            continue;
        // Bytes an earlier attempt left behind are not received now.
        received +=
            std::max<int64_t>(0, length - std::max(pending.reported, pending.progress->resumedFrom.load()));
        pending.reported = length;
        FireFrameworkEvent(this, DownloadUpdateEventArgs::Create(serialId, pending.path, pending.uri, length,
                                                                 pending.userData));
    }
    UpdateSpeed(realElapseSeconds, received);

    for (Result& result : taken_) {
        Pending pending;
        if (!TakeEntry(pending_, result.serialId, pending)) {
            // Removed while its worker finished it: the file nobody wants any more goes, unless a
            // download still under way is to land there.
            const bool wanted = std::any_of(pending_.begin(), pending_.end(), [&](const auto& entry) {
                return entry.second.path == result.file;
            });
            // A failed result needs no clearing here, as DownloadTo() has already kept or deleted
            // the partial file.
            if (result.ok && !result.file.empty() && !wanted) {
                std::error_code ec;
                fs::remove(result.file, ec);
            }
            continue;
        }
        std::erase(order_, result.serialId);
        if (!result.ok) {
            Fail(result.serialId, std::move(pending), std::move(result.error));
            continue;
        }
        FireFrameworkEvent(this, DownloadSuccessEventArgs::Create(result.serialId, std::move(pending.path),
                                                                  std::move(pending.uri), result.length,
                                                                  std::move(pending.userData)));
    }
    taken_.clear();
}

}  // namespace framework
