/*
 * Installs the JSON helper for the whole program and the localization helper on the component
 * passed in, then registers the data rows; run it before code that needs them.
 */
#include "game/shell/GameHelpers.h"

#include <memory>

#include "framework/core/Json.h"
#include "framework/localization/LocalizationComponent.h"
#include "game/shell/data/GameJsonHelper.h"
#include "game/shell/data/XmlLocalizationHelper.h"
#include "game/shell/datatable/DataRows.h"

namespace frimble {

void InstallGameHelpers(framework::LocalizationComponent& localization) {
    framework::Utility::Json::SetJsonHelper(std::make_shared<GameJsonHelper>());
    localization.SetLocalizationHelper(std::make_shared<XmlLocalizationHelper>());
    RegisterDataRows();
}

}  // namespace frimble
