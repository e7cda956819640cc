/*
 * Holds the one JSON helper that the ToJson and ToObject templates go through, and the default
 * built on nlohmann.
 */
#include "framework/core/Json.h"

namespace framework::Utility::Json {

namespace {
std::shared_ptr<IJsonHelper>& Installed() {
    static std::shared_ptr<IJsonHelper> helper = std::make_shared<DefaultJsonHelper>();
    return helper;
}
}  // namespace

std::string DefaultJsonHelper::ToJson(const nlohmann::json& value) {
    // The -1 means no line breaks or indentation; false leaves non-ASCII characters unescaped.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

nlohmann::json DefaultJsonHelper::ToObject(const std::string& json) {
    try {
        return nlohmann::json::parse(json);
    } catch (const nlohmann::json::exception& e) {
        throw GameFrameworkException(std::string("Can not convert to object with exception '") + e.what() +
                                     "'.");
    }
}

void SetJsonHelper(std::shared_ptr<IJsonHelper> helper) {
    // Replacing the helper can destroy the old one, so references from GetJsonHelper should not be
    // kept across this call.
    Installed() = helper ? std::move(helper) : std::make_shared<DefaultJsonHelper>();
}

IJsonHelper& GetJsonHelper() {
    return *Installed();
}

}  // namespace framework::Utility::Json
