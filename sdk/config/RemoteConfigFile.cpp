/*
 * Reads the configuration file into a RemoteConfigFile, all or nothing. Load fetches the text and
 * Parse checks it; the helper readers throw on a bad value, and Parse catches that, logs a warning
 * and returns a default object in place of the half-filled one.
 */
#include "sdk/config/RemoteConfigFile.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/core/Log.h"

namespace sdk {

namespace {

using nlohmann::json;

double ReadSeconds(const json& object, const char* key, double fallback) {
    if (!object.contains(key))
        return fallback;
    // A value that is not a number makes `get` throw too. The negated test below also refuses NaN,
    // which fails every comparison.
    double seconds = object.at(key).get<double>();
    if (!(seconds >= 0.0) || seconds > 1e6)
        throw std::invalid_argument(std::string("'") + key +
                                    "' is not a number of seconds from 0 to 1000000");
    return seconds;
}

double ReadRate(const json& object, const char* key, double fallback) {
    if (!object.contains(key))
        return fallback;
    double rate = object.at(key).get<double>();
    if (!(rate >= 0.0 && rate <= 1.0))
        throw std::invalid_argument(std::string("'") + key + "' is not a rate from 0 to 1");
    return rate;
}

AdNetworkSettings ReadAdverts(const json& adverts) {
    if (!adverts.is_object())
        throw std::invalid_argument("'adverts' is not an object");
    // The default settings supply the fallbacks, so an absent key keeps its default, while a bad
    // value rejects the whole file and not just the adverts.
    AdNetworkSettings s;
    s.initSeconds = ReadSeconds(adverts, "initSeconds", s.initSeconds);
    s.loadSeconds = ReadSeconds(adverts, "loadSeconds", s.loadSeconds);
    s.loadFailRate = ReadRate(adverts, "loadFailRate", s.loadFailRate);
    s.displayFailRate = ReadRate(adverts, "displayFailRate", s.displayFailRate);
    s.advertSeconds = ReadSeconds(adverts, "advertSeconds", s.advertSeconds);
    s.closeEarlyRate = ReadRate(adverts, "closeEarlyRate", s.closeEarlyRate);
    return s;
}

}  // namespace

RemoteConfigFile RemoteConfigFile::Parse(const std::string& text, const std::string& source) {
    RemoteConfigFile config;
    try {
        // The last two arguments make a syntax error throw and let the file contain comments.
        json root = json::parse(text, nullptr, true, true);
        if (!root.is_object())
            throw std::invalid_argument("the top level is not an object");
        config.ready = root.value("ready", true);
        config.readyAfterSeconds = ReadSeconds(root, "readyAfterSeconds", 0.0);
        if (root.contains("values")) {
            const json& values = root.at("values");
            if (!values.is_object())
                throw std::invalid_argument("'values' is not an object");
            // Values are kept as text: a string loses its quotes, 3 becomes "3", true becomes
            // "true", and a nested object becomes its compact JSON.
            for (const auto& [key, value] : values.items())
                config.values[key] = value.is_string() ? value.get<std::string>() : value.dump();
        }
        if (root.contains("adverts"))
            config.adverts = ReadAdverts(root.at("adverts"));
        // Reached when everything above was accepted, so a present configuration is a complete
        // one.
        config.present = true;
        return config;
    } catch (const std::exception& e) {
        engine::Log::Warning("The remote configuration '{0}' is damaged ({1}); using the defaults.", source,
                             e.what());
        return {};
    }
}

RemoteConfigFile RemoteConfigFile::Load(const std::filesystem::path& dataFolder) {
    const std::filesystem::path path = dataFolder / kFileName;
    std::error_code ec;
    // A missing file is a normal case and gives the defaults without a warning.
    if (!std::filesystem::exists(path, ec))
        return {};
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    if (file.is_open())
        text << file.rdbuf();
    // An empty file passes this test; Parse then reports it as damaged, since empty text is not
    // JSON.
    if (!file.is_open() || file.bad()) {
        engine::Log::Warning("The remote configuration '{0}' can not be read; using the defaults.",
                             path.string());
        return {};
    }
    return Parse(text.str(), path.string());
}

}  // namespace sdk
