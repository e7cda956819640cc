// The game's dictionary parser: reads the XML dictionary layout and adds the strings of the current
// language only.
//
//     <Dictionaries>
//       <Dictionary Language="English">
//         <String Key="Menu.TapToStart" Value="Tap to Start" />
//       </Dictionary>
//     </Dictionaries>
//
// A key the localization manager refuses (empty or already there) stops the parse with a warning;
// so does any fault of the layout (not XML, another root, a missing attribute).
#pragma once

#include "framework/localization/LocalizationComponent.h"

namespace frimble {

class XmlLocalizationHelper final : public framework::ILocalizationHelper {
public:
    bool ParseData(framework::LocalizationComponent& localization, const std::string& dictionaryString,
                   const framework::ObjectRef& userData) override;
};

}  // namespace frimble
