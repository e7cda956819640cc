// A track of markers kept in time order (markers at the same time keep the order they were added
// in), and its JSON form. A player reads the track; edit it before binding, not while it plays.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/sequencer/Marker.h"

namespace engine {

class MarkerTrack {
public:
    MarkerTrack() = default;
    explicit MarkerTrack(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    Marker& Add(std::unique_ptr<Marker> marker);
    template <class M, class... Args>
    M& Emplace(Args&&... args) {
        return static_cast<M&>(Add(std::make_unique<M>(std::forward<Args>(args)...)));
    }
    SignalEmitter& AddSignal(double time, std::shared_ptr<SignalAsset> asset) {
        return Emplace<SignalEmitter>(time, std::move(asset));
    }
    template <class T>
    ParameterizedEmitter<T>& AddSignal(double time, std::shared_ptr<SignalAsset> asset, T parameter) {
        return Emplace<ParameterizedEmitter<T>>(time, std::move(asset), std::move(parameter));
    }

    const std::vector<std::unique_ptr<Marker>>& markers() const { return markers_; }

    // Seconds: the last marker's time unless set explicitly (markers after it never fire).
    double duration() const;
    void set_duration(double seconds);

    // {"name": "Intro", "duration": 2.5,
    //  "markers": [{"time": 0.5, "signal": "Wave"},
    //              {"time": 1.0, "signal": "Hit", "type": "int", "parameter": 3},
    //              {"time": 1.5, "signal": "Combo", "type": "intArray", "parameter": [1, 2]}]}
    // "type" is one of "none" (the default: no parameter), "bool", "int", "float", "intArray".
    // Signals are resolved by name in `assets`. Bad input gives nullptr with `error` set.
    static std::shared_ptr<MarkerTrack> FromJson(const nlohmann::json& json, SignalAssetLibrary& assets,
                                                 std::string& error);
    // Parses the JSON text of a track asset; errors are also logged with `sourceName`.
    static std::shared_ptr<MarkerTrack> Parse(std::string_view text, std::string_view sourceName,
                                              SignalAssetLibrary& assets);

private:
    std::string name_;
    std::vector<std::unique_ptr<Marker>> markers_;
    double duration_ = 0;
    bool explicitDuration_ = false;
};

}  // namespace engine
