/*
 * Gathers the analytics services into a list that pairs a weak reference to the owning component
 * with the service's interface pointer, and the mission calls then walk that list through FanOut.
 * MissionCustom also records its event before sending it. The two advert calls bypass the list and
 * go to one separate reporter, doing nothing while that pointer is null.
 */
#include "game/services/SDKComponent.h"

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "framework/core/Log.h"

namespace frimble {

std::string SDKComponent::PadNumber(int value, int width) {
    std::string digits = std::to_string(value);
    // The guard keeps the unsigned subtraction from wrapping when the number is already wide
    // enough: 123456 at width 5 passes through whole.
    if (static_cast<int>(digits.size()) < width)
        digits.insert(0, static_cast<size_t>(width) - digits.size(), '0');
    return digits;
}

SDKComponent::Parameters SDKComponent::LevelParameters(int showPlayerLevel) {
    return {{"Level", PadNumber(showPlayerLevel)}};
}

void SDKComponent::InitSdkEventGroup() {
    for (ISdkEvent* service : gameObject().GetComponentsInChildren<ISdkEvent>()) {
        // The cross-cast finds the component whose lifetime FanOut will check. Entries are
        // appended without a look at the existing ones, so a second call would double each event.
        auto* component = dynamic_cast<engine::Component*>(service);
        auto* behaviour = dynamic_cast<engine::Behaviour*>(service);
        if (!component || (behaviour && !behaviour->enabled()))
            continue;
        sdkEvents_.emplace_back(component, service);
    }
}

template <class Call>
void SDKComponent::FanOut(const Call& call) {
    // The raw service pointer dangles once its component is destroyed, so the weak reference is
    // tested first.
    for (const auto& [life, service] : sdkEvents_)
        if (life)
            call(*service);
}

void SDKComponent::MissionBegin(const std::string& missionName) {
    FanOut([&](ISdkEvent& s) { s.MissionBegin(missionName); });
}

void SDKComponent::MissionCompleted(const std::string& missionName) {
    FanOut([&](ISdkEvent& s) { s.MissionCompleted(missionName); });
}

void SDKComponent::MissionFailed(const std::string& missionName, const std::string& failedReason) {
    FanOut([&](ISdkEvent& s) { s.MissionFailed(missionName, failedReason); });
}

void SDKComponent::MissionCustom(const std::string& missionName, const Parameters& parameters) {
    framework::Log::Debug("Analytics event '{0}' with {1} parameter(s).", missionName, parameters.size());
    // Recorded before the fan-out, so the event is kept even if a service throws. One removal per
    // push is enough, because the size grows by one.
    sentCustomEvents_.push_back({missionName, parameters});
    if (sentCustomEvents_.size() > kKeptEvents)
        sentCustomEvents_.pop_front();
    FanOut([&](ISdkEvent& s) { s.MissionCustom(missionName, parameters); });
}

void SDKComponent::AdsShow(const std::string& firmId, const std::string& placementId) {
    if (sdkAdsIncome_)
        sdkAdsIncome_->AdsShow(firmId, placementId);
}

void SDKComponent::AdsClick(const std::string& firmId, const std::string& placementId) {
    if (sdkAdsIncome_)
        sdkAdsIncome_->AdsClick(firmId, placementId);
}

}  // namespace frimble
