/*
 * Logs why a form's user data could not be used, treating absent data as a warning and data of
 * another type as an error.
 */
#include "game/ui/FormUserData.h"

#include <string>

#include "framework/core/Log.h"

namespace frimble {

void ReportUserData(const framework::ObjectRef& userData, std::string_view missingWarning,
                    std::string_view form, std::string_view expected) {
    if (!userData)
        framework::Log::Warning("{0}", std::string(missingWarning));
    else
        framework::Log::Error("{0} was opened with user data of type '{1}', not {2}.", std::string(form),
                              userData.StoredType().name(), std::string(expected));
}

}  // namespace frimble
