// The game's JSON helper behind the framework's JSON facility (settings objects such as lists of
// levels, the build and version records): compact text, so a list of 3 and 5 is "[3,5]" and an empty
// list "[]". Install it with framework::Utility::Json::SetJsonHelper.
#pragma once

#include <stdexcept>
#include <typeinfo>

#include "framework/core/GameFrameworkException.h"
#include "framework/core/Json.h"

namespace frimble {

// An operation the helper deliberately does not offer.
class NotSupportedException : public framework::GameFrameworkException {
public:
    using GameFrameworkException::GameFrameworkException;
};

class GameJsonHelper final : public framework::Utility::Json::IJsonHelper {
public:
    std::string ToJson(const nlohmann::json& value) override;
    // Raises framework::GameFrameworkException when the text is no JSON.
    nlohmann::json ToObject(const std::string& json) override;
    // Reading into a type known only at run time is not offered: always raises
    // NotSupportedException("ToObject(Type objectType, string json)").
    [[noreturn]] nlohmann::json ToObject(const std::type_info& objectType, const std::string& json);
};

}  // namespace frimble
