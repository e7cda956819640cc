/*
 * Turns calls on the three analytics interfaces into JSON records, tagged by an "event" field, and
 * hands them to the service's own log. The progress and social services write at once, even before
 * Initialize; the mission service sends its events through Record, which queues them until Start.
 * For the progress service, Initialize also starts the wait for the remote values.
 */
#include "sdk/analytics/LocalAnalytics.h"

#include <fstream>
#include <random>

#include "engine/core/Log.h"

namespace sdk {

namespace {

// A value outside the enum is written as a start.
const char* StatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "start";
        case ProgressionStatus::Complete:
            return "complete";
        case ProgressionStatus::Fail:
            return "fail";
    }
    return "start";
}

nlohmann::json ToJson(const EventParameters& parameters) {
    // Beginning with an explicit object makes empty parameters come out as {} and not as null.
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [name, value] : parameters)
        object[name] = value;
    return object;
}

// Accepts just the form DeviceId generates, 32 lowercase hexadecimal digits. Uppercase digits are
// refused, and DeviceId then makes a new identifier.
bool IsDeviceId(const std::string& text) {
    if (text.size() != 32)
        return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

}  // namespace

LocalProgressAnalytics::LocalProgressAnalytics(const std::filesystem::path& dataFolder,
                                               RemoteConfigFile remoteConfig,
                                               std::function<double()> realSeconds)
    : log_(dataFolder, "progress"),
      remoteConfig_(std::move(remoteConfig)),
      realSeconds_(std::move(realSeconds)) {}

void LocalProgressAnalytics::Initialize() {
    // A second call would otherwise move `initializedAt_` and make values that had arrived unready
    // again.
    if (initialized_)
        return;
    initialized_ = true;
    initializedAt_ = realSeconds_();
    log_.Write({{"event", "initialize"}});
}

void LocalProgressAnalytics::AddProgressionEvent(ProgressionStatus status, const std::string& part1,
                                                 const std::string& part2) {
    nlohmann::json record = {{"event", "progression"}, {"status", StatusName(status)}, {"name", part1}};
    if (!part2.empty())
        record["name2"] = part2;
    log_.Write(std::move(record));
}

void LocalProgressAnalytics::AddDesignEvent(const std::string& eventName, const EventParameters& fields) {
    log_.Write({{"event", "design"}, {"name", eventName}, {"fields", ToJson(fields)}});
}

// The added 1e-9 absorbs rounding in the subtraction: initialised at 10.1 with a wait of 2
// seconds, the values are ready at 12.1 even if the difference comes out a hair below 2.
bool LocalProgressAnalytics::IsRemoteConfigsReady() const {
    return initialized_ && remoteConfig_.present && remoteConfig_.ready &&
           realSeconds_() - initializedAt_ + 1e-9 >= remoteConfig_.readyAfterSeconds;
}

std::string LocalProgressAnalytics::GetRemoteConfigsValueAsString(const std::string& key,
                                                                  const std::string& defaultValue) const {
    // Values that have not arrived and a missing key both give the default; a caller that must
    // tell them apart has to ask IsRemoteConfigsReady.
    if (!IsRemoteConfigsReady())
        return defaultValue;
    auto it = remoteConfig_.values.find(key);
    return it == remoteConfig_.values.end() ? defaultValue : it->second;
}

LocalMissionAnalytics::LocalMissionAnalytics(const std::filesystem::path& dataFolder)
    : dataFolder_(dataFolder), log_(dataFolder, "mission") {}

void LocalMissionAnalytics::Record(nlohmann::json record) {
    if (started_)
        log_.Write(std::move(record));
    else
        beforeStart_.push_back(std::move(record));
}

void LocalMissionAnalytics::Start(const std::string& appKey, const std::string& channel) {
    if (started_)
        return;
    started_ = true;
    log_.Write({{"event", "start"}, {"appKey", appKey}, {"channel", channel}});
    // Queued records keep their order behind the start line, but Write stamps them, so their
    // "time" is the moment of Start and not that of the event.
    for (nlohmann::json& record : beforeStart_)
        log_.Write(std::move(record));
    beforeStart_.clear();
}

std::string LocalMissionAnalytics::DeviceId() {
    if (!deviceId_.empty())
        return deviceId_;
    const std::filesystem::path path = dataFolder_ / "analytics" / "device-id";
    std::ifstream in(path);
    std::string stored;
    // Reading a single word drops the trailing newline. A missing or malformed file falls through
    // to a new identifier.
    if (in >> stored && IsDeviceId(stored))
        return deviceId_ = stored;
    std::random_device device;
    std::mt19937_64 random((static_cast<uint64_t>(device()) << 32) ^ device());
    static constexpr char kHex[] = "0123456789abcdef";
    // The low 4 bits give 0 to 15, an index into the digits: 10 picks 'a'.
    for (int i = 0; i < 32; ++i)
        deviceId_ += kHex[random() & 15];
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    // If the file can not be opened, the identifier still holds for this object, but the next one
    // would make another.
    std::ofstream out(path, std::ios::trunc);
    out << deviceId_ << '\n';
    if (!out)
        engine::Log::Warning("Can not keep the device identifier in '{0}'.", path.string());
    return deviceId_;
}

void LocalMissionAnalytics::SetAccount(const std::string& accountId) {
    Record({{"event", "account"}, {"id", accountId}});
}

void LocalMissionAnalytics::MissionBegin(const std::string& missionName) {
    Record({{"event", "missionBegin"}, {"mission", missionName}});
}

void LocalMissionAnalytics::MissionCompleted(const std::string& missionName) {
    Record({{"event", "missionCompleted"}, {"mission", missionName}});
}

void LocalMissionAnalytics::MissionFailed(const std::string& missionName, const std::string& cause) {
    Record({{"event", "missionFailed"}, {"mission", missionName}, {"cause", cause}});
}

void LocalMissionAnalytics::CustomEvent(const std::string& eventName, const EventParameters& parameters) {
    Record({{"event", "custom"}, {"name", eventName}, {"parameters", ToJson(parameters)}});
}

LocalSocialAnalytics::LocalSocialAnalytics(const std::filesystem::path& dataFolder)
    : log_(dataFolder, "social") {}

// Keeps no initialised state, so each call writes another line.
void LocalSocialAnalytics::Initialize() {
    log_.Write({{"event", "initialize"}});
}

void LocalSocialAnalytics::LogAppEvent(const std::string& eventName, std::optional<float> valueToSum,
                                       const EventParameters& parameters) {
    nlohmann::json record = {{"event", "appEvent"}, {"name", eventName}, {"parameters", ToJson(parameters)}};
    // Without a value the key is left out, which keeps "none" apart from 0. The float is widened
    // to double, so 0.1f is written as 0.10000000149011612.
    if (valueToSum)
        record["value"] = *valueToSum;
    log_.Write(std::move(record));
}

}  // namespace sdk
