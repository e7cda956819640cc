// The local stand-ins for the three analytics services: each writes what it is told to its own
// event file (JsonlEventLog: analytics/progress.jsonl, mission.jsonl, social.jsonl). The progress
// service also answers the remote configuration from remote-config.json: its values count as
// arrived `readyAfterSeconds` of real time after Initialize, never when the file is missing,
// damaged or says "ready": false. The mission service keeps what it is told before Start and writes
// it after its start line; its device identifier is made once and kept in analytics/device-id.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "sdk/analytics/AnalyticsInterfaces.h"
#include "sdk/analytics/JsonlEventLog.h"
#include "sdk/config/RemoteConfigFile.h"

namespace sdk {

class LocalProgressAnalytics final : public IProgressAnalytics {
public:
    // `realSeconds` reads the clock that the remote values wait on.
    LocalProgressAnalytics(const std::filesystem::path& dataFolder, RemoteConfigFile remoteConfig,
                           std::function<double()> realSeconds);

    void Initialize() override;
    void AddProgressionEvent(ProgressionStatus status, const std::string& part1,
                             const std::string& part2 = {}) override;
    void AddDesignEvent(const std::string& eventName, const EventParameters& fields) override;
    bool IsRemoteConfigsReady() const override;
    std::string GetRemoteConfigsValueAsString(const std::string& key,
                                              const std::string& defaultValue) const override;

    const JsonlEventLog& log() const { return log_; }

private:
    JsonlEventLog log_;
    RemoteConfigFile remoteConfig_;
    std::function<double()> realSeconds_;
    bool initialized_ = false;
    double initializedAt_ = 0;
};

class LocalMissionAnalytics final : public IMissionAnalytics {
public:
    explicit LocalMissionAnalytics(const std::filesystem::path& dataFolder);

    void Start(const std::string& appKey, const std::string& channel) override;
    bool started() const override { return started_; }
    std::string DeviceId() override;
    void SetAccount(const std::string& accountId) override;
    void MissionBegin(const std::string& missionName) override;
    void MissionCompleted(const std::string& missionName) override;
    void MissionFailed(const std::string& missionName, const std::string& cause) override;
    void CustomEvent(const std::string& eventName, const EventParameters& parameters) override;

    const JsonlEventLog& log() const { return log_; }

private:
    void Record(nlohmann::json record);

    std::filesystem::path dataFolder_;
    JsonlEventLog log_;
    bool started_ = false;
    std::vector<nlohmann::json> beforeStart_;
    std::string deviceId_;
};

class LocalSocialAnalytics final : public ISocialAnalytics {
public:
    explicit LocalSocialAnalytics(const std::filesystem::path& dataFolder);

    void Initialize() override;
    void LogAppEvent(const std::string& eventName, std::optional<float> valueToSum,
                     const EventParameters& parameters) override;

    const JsonlEventLog& log() const { return log_; }

private:
    JsonlEventLog log_;
};

}  // namespace sdk
