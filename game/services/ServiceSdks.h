// The outside services the game's advert adapter and analytics services talk to, one set per
// world. The composition root fills it before the framework scene wakes; the game's code sees only
// the interfaces, never which implementation stands behind them. An empty entry means that service
// is not there: whoever needs it reports that and does nothing.
#pragma once

#include <memory>
#include <string>

#include "sdk/ads/IMediationSdk.h"
#include "sdk/analytics/AnalyticsInterfaces.h"

namespace engine {
class World;
}

namespace frimble {

class ServiceSdks {
public:
    explicit ServiceSdks(engine::World&) {}

    std::shared_ptr<sdk::IMediationSdk> mediation;
    std::shared_ptr<sdk::IProgressAnalytics> progress;
    std::shared_ptr<sdk::IMissionAnalytics> mission;
    std::shared_ptr<sdk::ISocialAnalytics> social;
    // The application's version text, as the mission service's channel carries it.
    std::string applicationVersion = "1.0";
};

}  // namespace frimble
