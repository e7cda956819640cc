// Plugs the game's parsers into the framework: the JSON helper behind the JSON facility and the XML
// dictionary parser of the localization manager. Run once when the framework scene is up, before
// the first settings object or dictionary is read.
#pragma once

namespace framework {
class LocalizationComponent;
}

namespace frimble {

void InstallGameHelpers(framework::LocalizationComponent& localization);

}  // namespace frimble
