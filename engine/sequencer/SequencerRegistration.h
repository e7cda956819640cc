// Scene and template registration of the sequencer components: SequencePlayer, whose "track" is
// a marker track written inline in the track asset's own JSON form (see MarkerTrack), or null.
// The signals of tracks read from scenes and templates come from one library per world, so that
// they match the receivers that look their signals up there.
#pragma once

#include "engine/sequencer/SignalAsset.h"

namespace engine {

class ComponentRegistry;
class World;

void RegisterSequencerComponents(ComponentRegistry& registry);

// The world's signal library for content (a world service).
class SignalAssetService {
public:
    explicit SignalAssetService(World&) {}
    SignalAssetLibrary& library() { return library_; }

private:
    SignalAssetLibrary library_;
};

}  // namespace engine
