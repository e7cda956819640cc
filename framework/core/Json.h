// The framework's JSON facility: objects to JSON text and back, through a helper the game may
// replace with its own. Types convert to and from JSON values by nlohmann's to_json / from_json;
// the helper turns values into text and text into values.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/core/GameFrameworkException.h"
#include "framework/core/JsonRange.h"

namespace framework::Utility::Json {

class IJsonHelper {
public:
    virtual ~IJsonHelper() = default;
    virtual std::string ToJson(const nlohmann::json& value) = 0;
    // Throws GameFrameworkException when the text is no JSON.
    virtual nlohmann::json ToObject(const std::string& json) = 0;
};

// Compact text (a list of 3 and 5 is "[3,5]"); invalid UTF-8 in strings is replaced, not fatal.
class DefaultJsonHelper : public IJsonHelper {
public:
    std::string ToJson(const nlohmann::json& value) override;
    nlohmann::json ToObject(const std::string& json) override;
};

// Installs the helper (null restores the default).
void SetJsonHelper(std::shared_ptr<IJsonHelper> helper);
IJsonHelper& GetJsonHelper();

template <class T>
std::string ToJson(const T& object) {
    try {
        return GetJsonHelper().ToJson(nlohmann::json(object));
    } catch (const nlohmann::json::exception& e) {
        throw GameFrameworkException(std::string("Can not convert to JSON with exception '") + e.what() +
                                     "'.");
    }
}

// Throws GameFrameworkException when the text is no JSON or not a T, and when a number in it does
// not fit the type that holds it (3e9 or 3000000000 for an int): such a number is never truncated.
template <class T>
T ToObject(const std::string& json) {
    nlohmann::json value = GetJsonHelper().ToObject(json);
    if (std::string misfit = CheckNumbersFit<T>(value); !misfit.empty())
        throw GameFrameworkException("Can not convert to object: " + misfit + ".");
    try {
        return value.get<T>();
    } catch (const nlohmann::json::exception& e) {
        throw GameFrameworkException(std::string("Can not convert to object with exception '") + e.what() +
                                     "'.");
    }
}

// As ToObject, but answers false (and leaves `out` alone) instead of throwing.
template <class T>
bool TryToObject(const std::string& json, T& out) {
    try {
        out = ToObject<T>(json);
        return true;
    } catch (const GameFrameworkException&) {
        return false;
    }
}

}  // namespace framework::Utility::Json
