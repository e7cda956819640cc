/*
 * Registers the sequence player for scenes and templates and converts its track between JSON and
 * live objects. On reading, TrackCodec checks the JSON and keeps it as data; SetTrack later builds
 * a fresh track from it for each player, with signals from that player's world. On writing,
 * DescribeTrack turns the live track back into the same JSON form, which TrackCodec then outputs.
 */
#include "engine/sequencer/SequencerRegistration.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/loop/World.h"
#include "engine/sequencer/MarkerTrack.h"
#include "engine/sequencer/SequencePlayer.h"

namespace engine {

namespace {

// A track as the template keeps it: its JSON, checked when the file is read, made into a track
// with the world's signals as each player is made.
struct TrackData {
    // Null means no track. Copies of the struct share one document, which is const so that none
    // can change it for the others.
    std::shared_ptr<const nlohmann::json> json;
};

struct TrackCodec : PlainCodec<TrackData> {
    static bool Parse(const Json& j, TrackData& out, FieldParseContext& ctx) {
        if (j.is_null()) {
            out = {};
            return true;
        }
        // A copy of its own, so the data does not depend on the lifetime of j.
        auto json = std::make_shared<nlohmann::json>(j);
        // Checking a track creates its signals, so a throwaway library takes them; the real ones
        // are made in SetTrack, where the world is known.
        SignalAssetLibrary scratch;
        std::string error;
        if (!MarkerTrack::FromJson(*json, scratch, error))
            return ctx.Fail(error);
        out.json = std::move(json);
        return true;
    }
    static Json Write(const TrackData& v, FieldWriteContext&) {
        return v.json ? Json(*v.json) : Json(nullptr);
    }
};

// Writes the type and parameter if the marker carries a T. Otherwise it returns false and leaves
// the output untouched, so that the caller can try the next type.
template <class T>
bool WriteParameter(const Marker& marker, const char* type, nlohmann::json& out) {
    auto* emitter = dynamic_cast<const ParameterizedEmitter<T>*>(&marker);
    if (!emitter)
        return false;
    out["type"] = type;
    out["parameter"] = emitter->parameter;
    return true;
}

TrackData DescribeTrack(const SequencePlayer& player) {
    const auto& track = player.track();
    if (!track)
        return {};
    auto json = std::make_shared<nlohmann::json>();
    (*json)["name"] = track->name();
    (*json)["duration"] = track->duration();
    nlohmann::json markers = nlohmann::json::array();
    for (const auto& marker : track->markers()) {
        auto* emitter = dynamic_cast<const SignalEmitter*>(marker.get());
        // A marker without a signal has no written form; it matches no receiver anyway.
        if (!emitter || !emitter->asset())
            continue;
        nlohmann::json m = {{"time", marker->time()}, {"signal", emitter->asset()->name()}};
        // The chain stops at the first type that matches. A plain emitter matches none and is
        // written without a "type", which reads back as "none".
        WriteParameter<std::vector<int>>(*marker, "intArray", m) ||
            WriteParameter<float>(*marker, "float", m) || WriteParameter<int>(*marker, "int", m) ||
            WriteParameter<bool>(*marker, "bool", m);
        markers.push_back(std::move(m));
    }
    (*json)["markers"] = std::move(markers);
    return {std::move(json)};
}

// Null data clears the player's track. Either way the player ends up stopped at the start, because
// its own SetTrack rewinds it.
void SetTrack(SequencePlayer& player, const TrackData& data) {
    if (!data.json) {
        player.SetTrack(nullptr);
        return;
    }
    std::string error;
    // Using the world's library makes equal names resolve to the same asset object, which
    // receivers compare by address.
    auto track =
        MarkerTrack::FromJson(*data.json, player.world().Service<SignalAssetService>().library(), error);
    // After a failure the null track is still set below, so the player does not keep its previous
    // one.
    if (!track)
        Log::Error("Sequence player '{0}': the track is malformed: {1}.", player.gameObject().name(), error);
    player.SetTrack(std::move(track));
}

}  // namespace

// The strings are the keys and values used in the data. The track and binding go through functions
// because setting them also updates other player state, while the last two are plain members.
void RegisterSequencerComponents(ComponentRegistry& registry) {
    registry.Register<SequencePlayer>("SequencePlayer")
        .Property<TrackData, TrackCodec>("track", &DescribeTrack, &SetTrack)
        .Property<WeakRef<GameObject>>(
            "binding", [](const SequencePlayer& p) { return WeakRef<GameObject>(p.binding()); },
            [](SequencePlayer& p, const WeakRef<GameObject>& target) { p.SetBinding(target.Get()); })
        .Enum("wrapMode", &SequencePlayer::wrapMode,
              {{"None", SequenceWrapMode::None},
               {"Hold", SequenceWrapMode::Hold},
               {"Loop", SequenceWrapMode::Loop}})
        .Field("playOnAwake", &SequencePlayer::playOnAwake);
}

}  // namespace engine
