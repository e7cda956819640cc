// The analytics entry point of the game. Until the fan-out to the analytics services is wired, every
// custom event is kept here in the order it was sent, so that the run's reports can be read back.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "framework/base/FrameworkComponent.h"

namespace frimble {

class SDKComponent : public framework::FrameworkComponent {
public:
    using Parameters = std::map<std::string, std::string>;
    struct CustomEvent {
        std::string missionName;
        Parameters parameters;
    };

    SDKComponent() { SetFrameMessages(0); }

    // `value` in decimal, left-padded with "0" to `width` characters: how events carry levels (7 gives
    // "00007") and part numbers.
    static std::string PadNumber(int value, int width = 5);
    // The "Level" parameter of the shown level (1-based).
    static Parameters LevelParameters(int showPlayerLevel);

    // The one entry for every custom analytics event.
    void MissionCustom(const std::string& missionName, const Parameters& parameters);

    const std::vector<CustomEvent>& SentCustomEvents() const { return sentCustomEvents_; }
    void ClearSentEvents() { sentCustomEvents_.clear(); }

private:
    std::vector<CustomEvent> sentCustomEvents_;
};

}  // namespace frimble
