#include "game/shell/data/GameJsonHelper.h"

namespace frimble {

std::string GameJsonHelper::ToJson(const nlohmann::json& value) {
    // Compact, and a broken UTF-8 text in a value is repaired rather than losing the whole record.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

nlohmann::json GameJsonHelper::ToObject(const std::string& json) {
    try {
        return nlohmann::json::parse(json);
    } catch (const nlohmann::json::exception& e) {
        throw framework::GameFrameworkException(std::string("Can not parse JSON with exception '") +
                                                e.what() + "'.");
    }
}

nlohmann::json GameJsonHelper::ToObject(const std::type_info&, const std::string&) {
    throw NotSupportedException("ToObject(Type objectType, string json)");
}

}  // namespace frimble
