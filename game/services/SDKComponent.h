// The single entry through which the game reports progress and design events: every call goes,
// unchanged and in list order, to each analytics service found among the component's objects at
// launch (InitSdkEventGroup). A service that throws stops the call there; the exception reaches the
// caller. Calls made before the services are gathered reach none. The custom events sent since the
// last ClearSentEvents are kept (the latest kKeptEvents), for the debug panel and the game's tests.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "framework/base/FrameworkComponent.h"
#include "game/services/ISdkEvent.h"

namespace frimble {

class SDKComponent : public framework::FrameworkComponent {
public:
    using Parameters = SdkParameters;
    struct CustomEvent {
        std::string missionName;
        Parameters parameters;
    };
    static constexpr size_t kKeptEvents = 256;

    SDKComponent() { SetFrameMessages(0); }

    // `value` in decimal, left-padded with "0" to `width` characters: how events carry levels (7 gives
    // "00007") and part numbers.
    static std::string PadNumber(int value, int width = 5);
    // The "Level" parameter of the shown level (1-based).
    static Parameters LevelParameters(int showPlayerLevel);

    // Appends every enabled component implementing ISdkEvent on active objects, this object and its
    // descendants depth first; called once at launch. Initialize does the same.
    void InitSdkEventGroup();
    void Initialize() { InitSdkEventGroup(); }
    size_t ServiceCount() const { return sdkEvents_.size(); }

    void MissionBegin(const std::string& missionName);
    void MissionCompleted(const std::string& missionName);
    void MissionFailed(const std::string& missionName, const std::string& failedReason);
    // The one entry for every custom analytics event; the same map goes to every service.
    void MissionCustom(const std::string& missionName, const Parameters& parameters);

    // Forwarded to the advert-income reporter, which nothing assigns yet.
    void AdsShow(const std::string& firmId, const std::string& placementId);
    void AdsClick(const std::string& firmId, const std::string& placementId);

    const std::deque<CustomEvent>& SentCustomEvents() const { return sentCustomEvents_; }
    void ClearSentEvents() { sentCustomEvents_.clear(); }

private:
    template <class Call>
    void FanOut(const Call& call);

    // The service and the component it lives on, which may be destroyed before this one.
    std::vector<std::pair<engine::WeakRef<engine::Component>, ISdkEvent*>> sdkEvents_;
    ISdkAdsIncome* sdkAdsIncome_ = nullptr;
    std::deque<CustomEvent> sentCustomEvents_;
};

}  // namespace frimble
