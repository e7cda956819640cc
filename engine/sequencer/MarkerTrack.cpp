/*
 * Builds tracks from JSON and keeps their markers sorted by time. Parse turns text into a JSON
 * value for FromJson, which checks the track's own fields, has MarkerFromJson make each entry, and
 * inserts the result through Add. A failure travels back as a null pointer with an error text that
 * gains the entry's index on the way, and Parse logs it. The track is handed out only once every
 * entry has passed, so a caller never sees half of one.
 */
#include "engine/sequencer/MarkerTrack.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/NarrowFloat.h"

namespace engine {

// Finds the first marker strictly later than the new one and inserts before it: with times 1, 2
// and 3, another 2 lands between 2 and 3. The player's binary search and duration() both rely on
// this order. The marker must not be null. The returned reference stays valid as the vector grows,
// because the vector holds pointers.
Marker& MarkerTrack::Add(std::unique_ptr<Marker> marker) {
    auto at = std::upper_bound(markers_.begin(), markers_.end(), marker->time(),
                               [](double t, const std::unique_ptr<Marker>& m) { return t < m->time(); });
    return **markers_.insert(at, std::move(marker));
}

// The last marker is also the latest, because Add keeps the order. Without an explicit duration
// the result follows later additions.
double MarkerTrack::duration() const {
    if (explicitDuration_)
        return duration_;
    return markers_.empty() ? 0.0 : markers_.back()->time();
}

// Negative values become 0. The separate flag lets an explicit 0 differ from a duration never set.
void MarkerTrack::set_duration(double seconds) {
    duration_ = std::max(0.0, seconds);
    explicitDuration_ = true;
}

namespace {

// The type is tested first because get<double>() throws on a string or null.
bool IsSeconds(const nlohmann::json& v) {
    return v.is_number() && std::isfinite(v.get<double>()) && v.get<double>() >= 0;
}

// True when the number is stored as an integer and fits an int; 3.0 is held as a floating-point
// value and fails.
bool IsInt(const nlohmann::json& v) {
    // Unsigned values must be tested first, since is_number_integer() is true for them too: read
    // as int64_t, 18446744073709551615 would become -1 and pass.
    if (v.is_number_unsigned())
        return v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max());
    if (v.is_number_integer())
        return v.get<int64_t>() >= std::numeric_limits<int>::min() &&
               v.get<int64_t>() <= std::numeric_limits<int>::max();
    return false;
}

// Makes the marker a JSON entry describes, or nullptr with `error` set.
std::unique_ptr<Marker> MarkerFromJson(const nlohmann::json& m, SignalAssetLibrary& assets,
                                       std::string& error) {
    if (!m.is_object()) {
        error = "a marker is not an object";
        return nullptr;
    }
    auto time = m.find("time");
    if (time == m.end() || !IsSeconds(*time)) {
        error = "a marker needs a \"time\" of zero or more seconds";
        return nullptr;
    }
    auto signal = m.find("signal");
    if (signal == m.end() || !signal->is_string() || signal->get_ref<const std::string&>().empty()) {
        error = "a marker needs a \"signal\" name";
        return nullptr;
    }
    double t = time->get<double>();
    // The lookup comes before the type and parameter checks, so an entry rejected further down has
    // still created its signal in the library.
    auto asset = assets.Get(signal->get_ref<const std::string&>());

    std::string type = "none";
    if (auto it = m.find("type"); it != m.end()) {
        if (!it->is_string()) {
            error = "a marker's \"type\" is not text";
            return nullptr;
        }
        type = it->get<std::string>();
    }
    auto parameter = m.find("parameter");
    // A missing type and a written "none" end up here alike, and a stray parameter is an error
    // rather than being silently dropped.
    if (type == "none") {
        if (parameter != m.end()) {
            error = "a marker without a \"type\" has a \"parameter\"";
            return nullptr;
        }
        return std::make_unique<SignalEmitter>(t, std::move(asset));
    }
    if (parameter == m.end()) {
        error = "a marker of type \"" + type + "\" needs a \"parameter\"";
        return nullptr;
    }
    // Each test below pairs the type name with a check of the value, so a mismatch falls through
    // to the errors at the end. Nothing is converted between kinds: 1 is not accepted as a bool.
    const nlohmann::json& p = *parameter;
    if (type == "bool" && p.is_boolean())
        return std::make_unique<SignalEmitterWithBool>(t, std::move(asset), p.get<bool>());
    if (type == "int" && IsInt(p))
        return std::make_unique<SignalEmitterWithInt>(t, std::move(asset), p.get<int>());
    // Whole numbers are accepted too, so 3 gives 3.0f; a value that NarrowToFloat refuses counts
    // as a mismatch.
    if (float f = 0; type == "float" && p.is_number() && NarrowToFloat(p.get<double>(), f))
        return std::make_unique<SignalEmitterWithFloat>(t, std::move(asset), f);
    // An empty array passes and gives an empty vector.
    if (type == "intArray" && p.is_array() && std::all_of(p.begin(), p.end(), IsInt))
        return std::make_unique<SignalEmitterWithIntArray>(t, std::move(asset), p.get<std::vector<int>>());
    // A known type name here means that its value was wrong.
    if (type == "bool" || type == "int" || type == "float" || type == "intArray")
        error = "a marker's \"parameter\" is not of type \"" + type + "\"";
    else
        error = "unknown marker type \"" + type + "\"";
    return nullptr;
}

}  // namespace

std::shared_ptr<MarkerTrack> MarkerTrack::FromJson(const nlohmann::json& json, SignalAssetLibrary& assets,
                                                   std::string& error) {
    if (!json.is_object()) {
        error = "a marker track is not an object";
        return nullptr;
    }
    auto track = std::make_shared<MarkerTrack>();
    if (auto it = json.find("name"); it != json.end()) {
        if (!it->is_string()) {
            error = "\"name\" is not text";
            return nullptr;
        }
        track->name_ = it->get<std::string>();
    }
    if (auto it = json.find("duration"); it != json.end()) {
        if (!IsSeconds(*it)) {
            error = "\"duration\" is not zero or more seconds";
            return nullptr;
        }
        track->set_duration(it->get<double>());
    }
    auto markers = json.find("markers");
    if (markers == json.end() || !markers->is_array()) {
        error = "\"markers\" is not a list";
        return nullptr;
    }
    // Entries may come in any order, since Add sorts them; the index in the error is the
    // zero-based position in the JSON list.
    for (size_t i = 0; i < markers->size(); ++i) {
        auto marker = MarkerFromJson((*markers)[i], assets, error);
        if (!marker) {
            error = "marker " + std::to_string(i) + ": " + error;
            return nullptr;
        }
        track->Add(std::move(marker));
    }
    return track;
}

std::shared_ptr<MarkerTrack> MarkerTrack::Parse(std::string_view text, std::string_view sourceName,
                                                SignalAssetLibrary& assets) {
    // The false argument turns off parse exceptions, so bad text comes back as a discarded value.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        Log::Error("Marker track '{0}' is not valid JSON.", sourceName);
        return nullptr;
    }
    std::string error;
    auto track = FromJson(json, assets, error);
    if (!track)
        Log::Error("Marker track '{0}' is malformed: {1}.", sourceName, error);
    return track;
}

}  // namespace engine
