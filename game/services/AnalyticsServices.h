// The three analytics services the fan-out finds among its objects, each a behaviour over one
// analytics SDK: progress (progression and design events; it also brings the remote A/B value and
// announces it with AbTestComplete), mission (missions and custom events; it starts once the A/B
// value has arrived or after 10 s, tagging its channel with that value) and social (app events).
// Each reaches its SDK through the world's ServiceSdks when it starts; without one it reports
// that once and passes every call over.
#pragma once

#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "engine/scene/Behaviour.h"
#include "framework/core/ObjectRef.h"
#include "framework/event/EventArgs.h"
#include "game/services/ISdkEvent.h"
#include "sdk/analytics/AnalyticsInterfaces.h"

namespace frimble {

class ProgressAnalyticsEvent final : public engine::Behaviour, public ISdkEvent {
public:
    static constexpr const char* kAbTestKey = "End_test";
    static constexpr const char* kAbTestDefault = "1";
    static constexpr int kAbPollCount = 200;
    static constexpr int kAbPollMilliseconds = 100;

    // The finish eater's variant and the mission channel's tag: 1 until the remote value arrives.
    static int AbTest1Value() { return abTest1Value_; }
    static bool IsRemoteConfigsReady() { return isRemoteConfigsReady_; }
    // Tests of the value's readers stand in for remote configuration with this: the value as if it
    // had arrived (no event is fired). The game itself never calls it.
    static void ReplaceAbTest1ValueForTests(int value) { abTest1Value_ = value; }

    ProgressAnalyticsEvent() { SetFrameMessages(0); }

    void MissionBegin(const std::string& missionName) override;
    void MissionCompleted(const std::string& missionName) override;
    void MissionFailed(const std::string& missionName, const std::string& failedReason) override;
    void MissionCustom(const std::string& missionName, const SdkParameters& parameters) override;

    // Reads the remote value into AbTest1Value and fires AbTestComplete. A value that is not a
    // decimal integer throws std::invalid_argument and leaves both as they were.
    void InitAbTest();

    // A decimal 32-bit integer with optional surrounding blanks and sign, as the remote value must be.
    static int ParseDecimal(const std::string& text);

protected:
    void Start() override;

private:
    static engine::Task<void> PollAbTest(engine::WeakRef<ProgressAnalyticsEvent> self);

    // Set on the main thread only; one value per process, fresh at each launch of the service.
    static inline int abTest1Value_ = 1;
    static inline bool isRemoteConfigsReady_ = false;
    std::shared_ptr<sdk::IProgressAnalytics> sdk_;
};

class MissionAnalyticsEvent final : public engine::Behaviour, public ISdkEvent {
public:
    static constexpr int kFallbackMilliseconds = 10000;

    std::string _missionAppId;  // the service's application key: a value of the build

    MissionAnalyticsEvent() { SetFrameMessages(0); }

    void MissionBegin(const std::string& missionName) override;
    void MissionCompleted(const std::string& missionName) override;
    void MissionFailed(const std::string& missionName, const std::string& failedReason) override;
    void MissionCustom(const std::string& missionName, const SdkParameters& parameters) override;

    // Starts the service once, with the channel "<version> AB_<value>" and its device id as account.
    void Init();
    bool isInit() const { return isInit_; }
    const std::string& channel() const { return channel_; }

protected:
    void Start() override;

private:
    static engine::Task<void> Fallback(engine::WeakRef<MissionAnalyticsEvent> self);
    void OnCustomEventCallback(const framework::ObjectRef& sender, const framework::EventArgs& e);

    std::shared_ptr<sdk::IMissionAnalytics> sdk_;
    std::string applicationVersion_;
    std::string channel_;
    bool isInit_ = false;
};

class SocialAnalyticsEvent final : public engine::Behaviour, public ISdkEvent {
public:
    SocialAnalyticsEvent() { SetFrameMessages(0); }

    void MissionBegin(const std::string& missionName) override;
    void MissionCompleted(const std::string& missionName) override;
    void MissionFailed(const std::string& missionName, const std::string& failedReason) override;
    void MissionCustom(const std::string& missionName, const SdkParameters& parameters) override;

protected:
    void Start() override;

private:
    std::shared_ptr<sdk::ISocialAnalytics> sdk_;
};

}  // namespace frimble
