/*
 * Keeps keyframes sorted by time and interpolates between the two keys around a requested time.
 * The constructor sorts and AddKey inserts in place, so the binary search in Evaluate can rely on
 * that order. FromJson reads and checks the keys before it builds a curve through the same
 * constructor, and ToJson writes the form that FromJson reads.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/NarrowFloat.h"

namespace engine {

namespace {
bool ByTime(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

// Times and values are required and finite; tangents may be left out, and may be "inf" or "-inf"
// for a stepped key.
bool ReadNumber(const nlohmann::json& object, const char* key, bool tangent, float& out, std::string& error) {
    auto it = object.find(key);
    if (it == object.end()) {
        if (!tangent)
            error = std::string("a key has no \"") + key + "\"";
        // A missing tangent counts as success and leaves `out` as the caller had it, which for a
        // new Keyframe is 0.
        return tangent;
    }
    if (tangent && it->is_string() && (*it == "inf" || *it == "-inf")) {
        out = *it == "inf" ? INFINITY : -INFINITY;
        return true;
    }
    if (!it->is_number()) {
        error = std::string("\"") + key + "\" of a key is not a number";
        return false;
    }
    if (!NarrowToFloat(it->get<double>(), out)) {
        error = std::string("\"") + key + "\" of a key is out of range";
        return false;
    }
    return true;
}
}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // The stable sort keeps keys of equal time in their given order, which decides the value on
    // each side of a jump.
    std::stable_sort(keys_.begin(), keys_.end(), ByTime);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Equal times would divide by zero in the slope, so the line shrinks to one key and `valueEnd`
    // is dropped.
    if (timeStart == timeEnd)
        return AnimationCurve({{timeStart, valueStart, 0, 0}});
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve({{timeStart, valueStart, 0, slope}, {timeEnd, valueEnd, slope, 0}});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return AnimationCurve({{timeStart, value, 0, 0}, {timeEnd, value, 0, 0}});
}

int AnimationCurve::AddKey(const Keyframe& key) {
    // A key with the time of existing ones goes after them, matching the order the stable sort
    // gives.
    auto pos = std::upper_bound(keys_.begin(), keys_.end(), key, ByTime);
    return static_cast<int>(keys_.insert(pos, key) - keys_.begin());
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty())
        return 0.0f;
    if (time <= keys_.front().time)
        return keys_.front().value;
    if (time >= keys_.back().time)
        return keys_.back().value;
    // First key after `time`; the segment is [hi - 1, hi].
    auto hi = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    // With `time` strictly between the first and last key, `hi` is neither the first key nor the
    // end, so both neighbours exist.
    const Keyframe& k0 = *(hi - 1);
    const Keyframe& k1 = *hi;
    const float dt = k1.time - k0.time;
    if (dt <= 0.0f)
        return k1.value;
    // An infinite tangent on either side makes the segment a step. The jump falls exactly on k1's
    // time, because the search then takes k1 as the left key.
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent))
        return k0.value;
    // Tangents are slopes per unit of time, so they are scaled by dt to fit s, which runs from 0
    // to 1. With flat keys (0, 0) and (2, 4), time 1 gives s = 0.5, h00 = h01 = 0.5 and the value
    // 2.
    const float s = (time - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

bool AnimationCurve::FromJson(const nlohmann::json& json, AnimationCurve& out, std::string& error) {
    if (!json.is_object() || !json.contains("keys") || !json["keys"].is_array()) {
        error = "a curve needs a \"keys\" array";
        return false;
    }
    std::vector<Keyframe> keys;
    keys.reserve(json["keys"].size());
    for (const auto& item : json["keys"]) {
        if (!item.is_object()) {
            error = "a key is not an object";
            return false;
        }
        Keyframe k;
        if (!ReadNumber(item, "time", false, k.time, error) ||
            !ReadNumber(item, "value", false, k.value, error) ||
            !ReadNumber(item, "inTangent", true, k.inTangent, error) ||
            !ReadNumber(item, "outTangent", true, k.outTangent, error))
            return false;
        keys.push_back(k);
    }
    out = AnimationCurve(std::move(keys));
    return true;
}

nlohmann::json AnimationCurve::ToJson() const {
    auto tangent = [](float t) -> nlohmann::json {
        if (std::isfinite(t))
            return t;
        // JSON numbers cannot be infinite, so stepped tangents are written as the strings
        // ReadNumber accepts.
        return t > 0 ? "inf" : "-inf";
    };
    nlohmann::json keys = nlohmann::json::array();
    for (const Keyframe& k : keys_)
        keys.push_back({{"time", k.time},
                        {"value", k.value},
                        {"inTangent", tangent(k.inTangent)},
                        {"outTangent", tangent(k.outTangent)}});
    return {{"keys", std::move(keys)}};
}

}  // namespace engine
