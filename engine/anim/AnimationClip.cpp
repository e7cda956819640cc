/*
 * Builds clips from code or JSON and writes them back as JSON. Parse turns text into JSON and logs
 * failures, FromJson checks the fields and returns the first problem as a message, and both code
 * and FromJson add curves through SetCurve. Until set_length is called, the length follows the
 * latest curve end; afterwards it is fixed, and only then does ToJson write it.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/NarrowFloat.h"

namespace engine {

// Negative values become 0. From here on, curves added later no longer stretch the clip.
void AnimationClip::set_length(float seconds) {
    length_ = std::max(0.0f, seconds);
    explicitLength_ = true;
}

void AnimationClip::SetCurve(std::string path, std::string property, AnimationCurve curve) {
    // The length only grows: replacing a curve that ends at 2 s by one that ends at 1 s leaves it
    // at 2 s.
    if (!explicitLength_)
        length_ = std::max(length_, curve.lastTime());
    // Path and property together identify a curve, so setting the same pair again replaces the
    // curve in its old position. Two entries for one pair in a JSON clip therefore leave the later
    // one.
    for (CurveBinding& b : curves_) {
        if (b.path == path && b.property == property) {
            b.curve = std::move(curve);
            return;
        }
    }
    curves_.push_back({std::move(path), std::move(property), std::move(curve)});
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const nlohmann::json& json, std::string& error) {
    if (!json.is_object()) {
        error = "a clip is not a JSON object";
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    if (auto it = json.find("name"); it != json.end()) {
        if (!it->is_string()) {
            error = "\"name\" is not a text";
            return nullptr;
        }
        clip->name_ = it->get<std::string>();
    }
    if (auto it = json.find("loop"); it != json.end()) {
        if (!it->is_boolean()) {
            error = "\"loop\" is not true or false";
            return nullptr;
        }
        clip->loop_ = it->get<bool>();
    }
    auto curves = json.find("curves");
    if (curves == json.end() || !curves->is_array()) {
        error = "a clip needs a \"curves\" array";
        return nullptr;
    }
    for (size_t i = 0; i < curves->size(); ++i) {
        const auto& item = (*curves)[i];
        const std::string where = "curve " + std::to_string(i) + ": ";
        // The order of the tests matters: reading a missing key from a constant JSON object is
        // undefined, so its presence is checked before its type and value.
        if (!item.is_object() || !item.contains("property") || !item["property"].is_string() ||
            item["property"].get<std::string>().empty()) {
            error = where + "needs a \"property\" text";
            return nullptr;
        }
        std::string path;
        if (auto p = item.find("path"); p != item.end()) {
            if (!p->is_string()) {
                error = where + "\"path\" is not a text";
                return nullptr;
            }
            path = p->get<std::string>();
        }
        AnimationCurve curve;
        std::string curveError;
        // The curve's own fields sit in the same object as path and property, so the whole item is
        // passed on; ToJson writes the same flat shape.
        if (!AnimationCurve::FromJson(item, curve, curveError)) {
            error = where + curveError;
            return nullptr;
        }
        clip->SetCurve(std::move(path), item["property"].get<std::string>(), std::move(curve));
    }
    if (auto it = json.find("length"); it != json.end()) {
        float length = 0;
        // The value is read as a double and must pass the narrowing to float; a failed narrowing
        // or a negative number rejects the clip, whereas set_length would turn the negative into
        // 0.
        if (!it->is_number() || !NarrowToFloat(it->get<double>(), length) || length < 0) {
            error = "\"length\" is not a number of seconds";
            return nullptr;
        }
        // A given length replaces the one derived from the curves, shorter or longer: curves
        // ending at 2 s with a length of 1.5 make a clip of 1.5 s.
        clip->set_length(length);
    }
    return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::Parse(std::string_view text, std::string_view sourceName) {
    // The last argument turns exceptions off, so bad text comes back as a discarded value, which
    // is tested next.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        Log::Error("Animation clip '{0}' is not valid JSON.", sourceName);
        return nullptr;
    }
    std::string error;
    auto clip = FromJson(json, error);
    if (!clip)
        Log::Error("Animation clip '{0}' is malformed: {1}.", sourceName, error);
    return clip;
}

nlohmann::json AnimationClip::ToJson() const {
    nlohmann::json curves = nlohmann::json::array();
    for (const CurveBinding& b : curves_) {
        nlohmann::json item = b.curve.ToJson();
        item["path"] = b.path;
        item["property"] = b.property;
        curves.push_back(std::move(item));
    }
    nlohmann::json out = {{"name", name_}, {"loop", loop_}, {"curves", std::move(curves)}};
    // Leaving out a derived length keeps it derived after a reload, so curves added then can still
    // extend the clip.
    if (explicitLength_)
        out["length"] = length_;
    return out;
}

}  // namespace engine
