/*
 * Forwards mission events to three analytics SDKs, each held as a shared pointer that stays null
 * when the world has none. The progress service polls for remote configuration, parses the A/B
 * value into a static and fires AbTestComplete. The mission service waits for that event or for
 * its own timer, and both paths end in Init, which reads the static value. The social service
 * needs no such wait and initialises its SDK in Start.
 */
#include "game/services/AnalyticsServices.h"

#include <cctype>
#include <climits>
#include <stdexcept>

#include "engine/async/Async.h"
#include "engine/loop/World.h"
#include "framework/core/Log.h"
#include "framework/event/EventComponent.h"
#include "game/services/ServiceSdks.h"
#include "game/shell/GameEntry.h"
#include "game/shell/events/CustomEventArgs.h"

namespace frimble {

namespace {

// The pointer to member selects which ServiceSdks entry to copy, so one lookup serves all three
// services. A null result is returned as it is, and callers test sdk_ before each use.
template <class T>
std::shared_ptr<T> Find(engine::Behaviour& service, std::shared_ptr<T> ServiceSdks::*entry,
                        const char* what) {
    std::shared_ptr<T> found = service.world().Service<ServiceSdks>().*entry;
    if (!found)
        framework::Log::Warning("There is no {0} analytics service; its events are dropped.", what);
    return found;
}

}  // namespace

// Progress service.

void ProgressAnalyticsEvent::Start() {
    // These two are static and outlive the component, so a value left by an earlier instance is
    // cleared here.
    abTest1Value_ = 1;
    isRemoteConfigsReady_ = false;
    sdk_ = Find(*this, &ServiceSdks::progress, "progress");
    if (!sdk_)
        return;
    sdk_->Initialize();
    engine::Forget(PollAbTest(this));
}

// Checks at once and then every 100 ms, 200 times, so it gives up after about 20 s and the value
// stays 1. A value that comes after the mission service's 10 s fallback, say at 15 s, is still
// stored and announced, but the mission channel keeps AB_1.
engine::Task<void> ProgressAnalyticsEvent::PollAbTest(engine::WeakRef<ProgressAnalyticsEvent> self) {
    for (int poll = 0; poll < kAbPollCount; ++poll) {
        // Tested again after every delay, because the component can be destroyed while the task is
        // suspended.
        if (!self || !self->sdk_)
            co_return;
        if (self->sdk_->IsRemoteConfigsReady()) {
            self->InitAbTest();
            co_return;
        }
        co_await engine::Delay(kAbPollMilliseconds);
    }
}

// Trims blanks at both ends, takes one optional sign, then accepts digits only: " -42 " gives -42,
// while "4 2" and "1.5" throw std::invalid_argument.
int ProgressAnalyticsEvent::ParseDecimal(const std::string& text) {
    size_t begin = 0, end = text.size();
    // The cast matters: std::isspace and std::isdigit are undefined for negative char values other
    // than EOF.
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    size_t i = begin;
    bool negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    // Catches empty text, blanks alone and a sign with no digits.
    if (i == end)
        throw std::invalid_argument("'" + text + "' is not a decimal integer");
    long long value = 0;
    for (; i < end; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            throw std::invalid_argument("'" + text + "' is not a decimal integer");
        value = value * 10 + (text[i] - '0');
        // The limit is 2147483648, one above INT_MAX, so that -2147483648 can pass. Testing after
        // each digit also stops long input before the long long can overflow.
        if (value > static_cast<long long>(INT_MAX) + 1)
            throw std::out_of_range("'" + text + "' is out of range");
    }
    value = negative ? -value : value;
    // Refuses 2147483648 without a minus sign, which the test in the loop lets through.
    if (value > INT_MAX)
        throw std::out_of_range("'" + text + "' is out of range");
    return static_cast<int>(value);
}

void ProgressAnalyticsEvent::InitAbTest() {
    if (!sdk_)
        return;
    // Parsing comes first, so a throw leaves the flag unset and fires no event.
    abTest1Value_ = ParseDecimal(sdk_->GetRemoteConfigsValueAsString(kAbTestKey, kAbTestDefault));
    isRemoteConfigsReady_ = true;
    // Fired after the value and flag are set, because the mission service builds its channel from
    // the value when it handles this event.
    if (framework::EventComponent* events = GameEntry::Event.Get())
        events->Fire(this, CustomEventArgs<>::Create(CustomEventId::AbTestComplete));
    framework::Log::Debug("Progress analytics initialised successfully; A/B value {0}.", abTest1Value_);
}

void ProgressAnalyticsEvent::MissionBegin(const std::string& missionName) {
    if (sdk_)
        sdk_->AddProgressionEvent(sdk::ProgressionStatus::Start, missionName);
}

void ProgressAnalyticsEvent::MissionCompleted(const std::string& missionName) {
    if (sdk_)
        sdk_->AddProgressionEvent(sdk::ProgressionStatus::Complete, missionName);
}

void ProgressAnalyticsEvent::MissionFailed(const std::string& missionName, const std::string& failedReason) {
    if (sdk_)
        sdk_->AddProgressionEvent(sdk::ProgressionStatus::Fail, missionName, failedReason);
}

// Goes out as a design event under the given name, not as a progression step.
void ProgressAnalyticsEvent::MissionCustom(const std::string& missionName, const SdkParameters& parameters) {
    if (sdk_)
        sdk_->AddDesignEvent(missionName, parameters);
}

// Mission service.

void MissionAnalyticsEvent::Start() {
    sdk_ = Find(*this, &ServiceSdks::mission, "mission");
    // Read before the timer and the subscription, since Init puts it in the channel.
    applicationVersion_ = world().Service<ServiceSdks>().applicationVersion;
    // The timer also covers a world without an event component, where nothing could announce the
    // value.
    engine::Forget(Fallback(this));
    if (framework::EventComponent* events = GameEntry::Event.Get())
        events->Subscribe(CustomEventArgs<>::EventId(), this, &MissionAnalyticsEvent::OnCustomEventCallback);
}

engine::Task<void> MissionAnalyticsEvent::Fallback(engine::WeakRef<MissionAnalyticsEvent> self) {
    co_await engine::Delay(kFallbackMilliseconds);
    if (self)
        self->Init();
}

void MissionAnalyticsEvent::OnCustomEventCallback(const framework::ObjectRef&,
                                                  const framework::EventArgs& e) {
    // The cast relies on the subscription to this event id; other custom events share the id, so
    // CustomId tells them apart.
    const auto& custom = static_cast<const CustomEventArgs<>&>(e);
    if (custom.CustomId != CustomEventId::AbTestComplete)
        return;
    Init();
    // One announcement is enough, so the handler removes itself even when the timer has already
    // run Init.
    if (framework::EventComponent* events = GameEntry::Event.Get())
        events->Unsubscribe(CustomEventArgs<>::EventId(), this,
                            &MissionAnalyticsEvent::OnCustomEventCallback);
}

// Reached from both the timer and the event; isInit_ lets the first one win. With version "1.2"
// and value 3 the channel is "1.2 AB_3". Without an SDK the channel and the flag are still set.
void MissionAnalyticsEvent::Init() {
    if (isInit_)
        return;
    channel_ =
        framework::Log::Format("{0} AB_{1}", applicationVersion_, ProgressAnalyticsEvent::AbTest1Value());
    if (sdk_) {
        sdk_->Start(_missionAppId, channel_);
        sdk_->SetAccount(sdk_->DeviceId());
    }
    isInit_ = true;
}

void MissionAnalyticsEvent::MissionBegin(const std::string& missionName) {
    if (sdk_)
        sdk_->MissionBegin(missionName);
}

void MissionAnalyticsEvent::MissionCompleted(const std::string& missionName) {
    if (sdk_)
        sdk_->MissionCompleted(missionName);
}

void MissionAnalyticsEvent::MissionFailed(const std::string& missionName, const std::string& failedReason) {
    if (sdk_)
        sdk_->MissionFailed(missionName, failedReason);
}

void MissionAnalyticsEvent::MissionCustom(const std::string& missionName, const SdkParameters& parameters) {
    if (sdk_)
        sdk_->CustomEvent(missionName, parameters);
}

// Social service.

void SocialAnalyticsEvent::Start() {
    sdk_ = Find(*this, &ServiceSdks::social, "social");
    if (sdk_)
        sdk_->Initialize();
}

void SocialAnalyticsEvent::MissionBegin(const std::string& missionName) {
    if (sdk_)
        sdk_->LogAppEvent("LevelBegin", std::nullopt, {{"Level", missionName}});
}

void SocialAnalyticsEvent::MissionCompleted(const std::string& missionName) {
    if (sdk_)
        sdk_->LogAppEvent("LevelSuccess", std::nullopt, {{"Level", missionName}});
}

// The failure reason is not sent; the event carries just the level.
void SocialAnalyticsEvent::MissionFailed(const std::string& missionName, const std::string&) {
    if (sdk_)
        sdk_->LogAppEvent("LevelFailed", std::nullopt, {{"Level", missionName}});
}

// Here the mission name itself becomes the event name.
void SocialAnalyticsEvent::MissionCustom(const std::string& missionName, const SdkParameters& parameters) {
    if (sdk_)
        sdk_->LogAppEvent(missionName, std::nullopt, parameters);
}

}  // namespace frimble
