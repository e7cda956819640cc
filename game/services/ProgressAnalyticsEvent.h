// The progression analytics service's A/B value: 1 until remote configuration gives another.
#pragma once

namespace frimble {

class ProgressAnalyticsEvent {
public:
    static inline int AbTest1Value = 1;
    static inline bool IsRemoteConfigsReady = false;
};

}  // namespace frimble
