// An animation clip: curves bound to properties of the objects under a player, each by a child path
// ("" for the player's own object, "Arm/Hand" below it) and a property name ("localPosition.x",
// "active", or one added through AnimationBindings). Read from the clip asset's JSON form.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/AnimationCurve.h"

namespace engine {

struct CurveBinding {
    std::string path;
    std::string property;
    AnimationCurve curve;
};

class AnimationClip {
public:
    AnimationClip() = default;
    explicit AnimationClip(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    void set_name(std::string n) { name_ = std::move(n); }
    // Seconds; the last key time over all curves unless set explicitly.
    float length() const { return length_; }
    void set_length(float seconds);
    bool loop() const { return loop_; }
    void set_loop(bool value) { loop_ = value; }

    // Adds or replaces the curve of (path, property).
    void SetCurve(std::string path, std::string property, AnimationCurve curve);
    const std::vector<CurveBinding>& curves() const { return curves_; }

    // {"name": "Idle", "loop": true, "length": 1.5,
    //  "curves": [{"path": "Model", "property": "localScale.y", "keys": [...]}]}
    // "name", "loop" and "length" are optional. Bad input gives nullptr with `error` set.
    static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& json, std::string& error);
    // Parses the JSON text of a clip asset; errors are also logged with `sourceName`.
    static std::shared_ptr<AnimationClip> Parse(std::string_view text, std::string_view sourceName);
    nlohmann::json ToJson() const;

private:
    std::string name_;
    std::vector<CurveBinding> curves_;
    float length_ = 0;
    bool loop_ = false;
    bool explicitLength_ = false;
};

}  // namespace engine
