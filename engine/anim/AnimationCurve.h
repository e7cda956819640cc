// A curve of keyframes with in and out tangents, evaluated as cubic Hermite segments and held
// flat before the first key and after the last. Clips animate properties with them; gameplay
// code also uses them as remapping functions.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at the key
    float outTangent = 0;  // slope leaving it; an infinite tangent holds the value until the next key
    constexpr bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys in any order; they are kept sorted by time.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    // The value at `time`: 0 without keys, the end values outside the keyed span.
    float Evaluate(float time) const;

    // Inserts a key in time order and returns its index.
    int AddKey(const Keyframe& key);
    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }
    float firstTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
    float lastTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

    // {"keys": [{"time": 0, "value": 1, "inTangent": 0, "outTangent": 0}, ...]}; tangents may be left
    // out (0). On bad input returns false with `error` set and leaves `out` untouched.
    static bool FromJson(const nlohmann::json& json, AnimationCurve& out, std::string& error);
    nlohmann::json ToJson() const;

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
