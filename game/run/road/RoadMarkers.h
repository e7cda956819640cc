// Behaviours that only mark what a road object is (a saw, a bed of spikes, a turning prop): the
// contact dispatch and the asset's own clips do the rest.
#pragma once

#include "engine/scene/Behaviour.h"

namespace frimble {

class TrapSawtooth final : public engine::Behaviour {
public:
    TrapSawtooth() { SetFrameMessages(0); }
};

class TrapSpiked final : public engine::Behaviour {
public:
    TrapSpiked() { SetFrameMessages(0); }
};

class RotateLoop final : public engine::Behaviour {
public:
    RotateLoop() { SetFrameMessages(0); }
};

}  // namespace frimble
