// The download manager: AddDownload fetches an address through the web transport (http, https,
// file://) on a worker thread and writes it to a file in the data folder, through a ".download"
// file renamed into place when complete, so a file already there stays as it was until the new
// one is whole. A download cut off (a dropped connection, a silent server) keeps its ".download"
// file, and the next download to the same path asks the server for the rest only (a Range
// request; a server that sends the whole file again is fine too). Progress, completion and failure
// arrive as queued events from the framework update that sees them; CurrentSpeed is the bytes per
// second received over about the last real second.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/RingQueue.h"
#include "framework/base/FrameworkComponent.h"
#include "framework/base/FrameworkModule.h"
#include "framework/core/ObjectRef.h"
#include "framework/webrequest/RequestWorker.h"

namespace framework {

class DownloadComponent final : public FrameworkComponent, public IFrameworkModule {
public:
    ~DownloadComponent() override;

    // The settings store's folder when none is set (see SettingComponent).
    void SetDataFolder(std::filesystem::path folder) { dataFolder_ = std::move(folder); }
    std::filesystem::path DataFolder() const;

    // Seconds a download may go without receiving a byte before it fails (it may take longer
    // than that as a whole).
    float Timeout() const { return timeout_; }
    void SetTimeout(float seconds) { timeout_ = seconds > 0 ? seconds : timeout_; }

    // `downloadPath` is relative to the data folder; an unsafe one fails (as a queued failure event).
    int AddDownload(const std::string& downloadPath, const std::string& downloadUri, ObjectRef userData = {});
    // For the framework's own managers, which keep their files outside the data folder (the
    // resource updater's read-write folder): `file` is used as it is.
    int AddDownloadToFile(const std::filesystem::path& file, const std::string& downloadUri,
                          ObjectRef userData = {});
    // The download is given up, its partial file removed, and it reports nothing more.
    bool RemoveDownload(int serialId);
    void RemoveAllDownloads();
    size_t WaitingCount() const { return pending_.size(); }

    // Bytes per second over about the last second of real time.
    float CurrentSpeed() const { return currentSpeed_; }

    void FrameworkUpdate(float elapseSeconds, float realElapseSeconds) override;

protected:
    void OnAwake() override;

private:
    struct Progress {
        std::atomic<int64_t> length = 0;
        std::atomic<int64_t> resumedFrom = 0;  // bytes the partial file held when this attempt began
        std::atomic<bool> cancelled = false;
    };
    struct Pending {
        std::string path;  // the file written
        std::string uri;
        ObjectRef userData;
        std::shared_ptr<Progress> progress;
        int64_t reported = 0;
    };
    struct Result {
        int serialId;
        bool ok;
        int64_t length;
        std::string error;
        std::string file;  // where a whole download landed
    };
    struct SpeedSample {
        float seconds;
        int64_t bytes;
    };

    void Fail(int serialId, Pending pending, std::string error);
    void UpdateSpeed(float realElapseSeconds, int64_t bytes);

    std::filesystem::path dataFolder_;
    float timeout_ = 30.0f;
    int serial_ = 0;
    std::unordered_map<int, Pending> pending_;
    std::vector<int> order_;  // pending serial ids, oldest first, so updates go out in request order
    std::shared_ptr<ResultQueue<Result>> results_ = std::make_shared<ResultQueue<Result>>();
    std::vector<Result> taken_;
    engine::RingQueue<SpeedSample> speedSamples_;  // a steady window takes no new memory
    float speedSeconds_ = 0;
    int64_t speedBytes_ = 0;
    float currentSpeed_ = 0;
    RequestWorker worker_;  // last: stopped and joined first
};

}  // namespace framework
