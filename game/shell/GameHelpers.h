// Plugs the game's data handling into the framework: the JSON helper behind the JSON facility, the
// XML dictionary parser of the localization manager and the row classes of the data tables. Run
// once when the framework scene is up, before the first settings object, dictionary or table is read.
#pragma once

namespace framework {
class LocalizationComponent;
}

namespace frimble {

void InstallGameHelpers(framework::LocalizationComponent& localization);

}  // namespace frimble
