// The three analytics services the game reports to, by role: a progress service (progression and
// design events, and the remote configuration), a mission service (missions and custom events,
// started with an application key and a channel, with an account and a device identifier) and a
// social service (app events). Event parameters map names to texts. Main thread only.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace sdk {

using EventParameters = std::map<std::string, std::string>;

enum class ProgressionStatus { Start, Complete, Fail };

class IProgressAnalytics {
public:
    virtual ~IProgressAnalytics() = default;
    virtual void Initialize() = 0;
    // `part2` is empty for a one-part name.
    virtual void AddProgressionEvent(ProgressionStatus status, const std::string& part1,
                                     const std::string& part2 = {}) = 0;
    virtual void AddDesignEvent(const std::string& eventName, const EventParameters& fields) = 0;
    virtual bool IsRemoteConfigsReady() const = 0;
    // The remote value of `key` as text, or `defaultValue` when it has none (or none arrived yet).
    virtual std::string GetRemoteConfigsValueAsString(const std::string& key,
                                                      const std::string& defaultValue) const = 0;
};

class IMissionAnalytics {
public:
    virtual ~IMissionAnalytics() = default;
    virtual void Start(const std::string& appKey, const std::string& channel) = 0;
    virtual bool started() const = 0;
    virtual std::string DeviceId() = 0;
    virtual void SetAccount(const std::string& accountId) = 0;
    virtual void MissionBegin(const std::string& missionName) = 0;
    virtual void MissionCompleted(const std::string& missionName) = 0;
    virtual void MissionFailed(const std::string& missionName, const std::string& cause) = 0;
    virtual void CustomEvent(const std::string& eventName, const EventParameters& parameters) = 0;
};

class ISocialAnalytics {
public:
    virtual ~ISocialAnalytics() = default;
    virtual void Initialize() = 0;
    virtual void LogAppEvent(const std::string& eventName, std::optional<float> valueToSum,
                             const EventParameters& parameters) = 0;
};

}  // namespace sdk
