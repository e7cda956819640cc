// How the simulated advert network behaves: how long initialising and loading take, how often a
// load or a show fails, how long a shown advert lasts and how often a rewarded advert is closed
// before its reward. Read from the "adverts" object of remote-config.json in the data folder; the
// defaults fill at once-ish and never fail.
#pragma once

namespace sdk {

struct AdNetworkSettings {
    double initSeconds = 0.0;      // real seconds from InitializeSdk to the initialised report
    double loadSeconds = 0.5;      // real seconds from a load request to its answer
    double loadFailRate = 0.0;     // 0..1: share of loads that find no fill
    double displayFailRate = 0.0;  // 0..1: share of shows that fail to display
    double advertSeconds = 2.0;    // real seconds a shown advert lasts
    double closeEarlyRate = 0.0;   // 0..1: share of rewarded adverts closed before their reward
};

}  // namespace sdk
