#include "game/services/SDKComponent.h"

#include "framework/core/Log.h"

namespace frimble {

std::string SDKComponent::PadNumber(int value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width)
        digits.insert(0, static_cast<size_t>(width) - digits.size(), '0');
    return digits;
}

SDKComponent::Parameters SDKComponent::LevelParameters(int showPlayerLevel) {
    return {{"Level", PadNumber(showPlayerLevel)}};
}

void SDKComponent::MissionCustom(const std::string& missionName, const Parameters& parameters) {
    framework::Log::Debug("Analytics event '{0}' with {1} parameter(s).", missionName, parameters.size());
    sentCustomEvents_.push_back({missionName, parameters});
}

}  // namespace frimble
