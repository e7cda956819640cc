// A signal emitter with parameters: a class of its own with no members. Nothing uses it; the
// parameter emitters are the sequencer's ParameterizedEmitter kinds (engine/sequencer/Marker.h),
// placed on its marker tracks.
#pragma once

namespace frimble {

class SignalEmitterWithParams {};

}  // namespace frimble
