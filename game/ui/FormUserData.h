// The user data a form needs at its opening: the object of type T, or null after a report: the
// form's own warning when there is no user data, an error naming the type it got otherwise.
#pragma once

#include <string_view>

#include "framework/core/ObjectRef.h"

namespace frimble {

void ReportUserData(const framework::ObjectRef& userData, std::string_view missingWarning,
                    std::string_view form, std::string_view expected);

template <class T>
T* TakeUserData(const framework::ObjectRef& userData, std::string_view missingWarning, std::string_view form,
                std::string_view expected) {
    T* data = userData.As<T>();
    if (!data)
        ReportUserData(userData, missingWarning, form, expected);
    return data;
}

}  // namespace frimble
