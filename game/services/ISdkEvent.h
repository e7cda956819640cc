// One analytics service as the fan-out sees it, and the advert-income reporter that nothing in
// the game implements yet.
#pragma once

#include <map>
#include <string>

namespace frimble {

using SdkParameters = std::map<std::string, std::string>;

class ISdkEvent {
public:
    virtual ~ISdkEvent() = default;
    virtual void MissionBegin(const std::string& missionName) = 0;
    virtual void MissionCompleted(const std::string& missionName) = 0;
    virtual void MissionFailed(const std::string& missionName, const std::string& failedReason) = 0;
    virtual void MissionCustom(const std::string& missionName, const SdkParameters& parameters) = 0;
};

class ISdkAdsIncome {
public:
    virtual ~ISdkAdsIncome() = default;
    virtual void AdsShow(const std::string& firmId, const std::string& placementId) = 0;
    virtual void AdsClick(const std::string& firmId, const std::string& placementId) = 0;
};

}  // namespace frimble
