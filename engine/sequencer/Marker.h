// Markers: points in time on a track. A signal emitter is the marker that notifies the bound
// object's receivers of its signal asset when the playhead passes it; a parameterized emitter also
// carries one value for the receiver to pass on.
#pragma once

#include <memory>
#include <vector>

#include "engine/sequencer/Notification.h"
#include "engine/sequencer/SignalAsset.h"

namespace engine {

class Marker {
public:
    explicit Marker(double time) : time_(time) {}
    virtual ~Marker() = default;
    Marker(const Marker&) = delete;
    Marker& operator=(const Marker&) = delete;

    // Seconds from the start of the track.
    double time() const { return time_; }

private:
    double time_;
};

class SignalEmitter : public Marker, public INotification {
public:
    SignalEmitter(double time, std::shared_ptr<SignalAsset> asset) : Marker(time), asset_(std::move(asset)) {}

    // May be null: an emitter without an asset reaches the receivers but matches none of them.
    const std::shared_ptr<SignalAsset>& asset() const { return asset_; }

private:
    std::shared_ptr<SignalAsset> asset_;
};

template <class T>
class ParameterizedEmitter : public SignalEmitter {
public:
    ParameterizedEmitter(double time, std::shared_ptr<SignalAsset> asset, T parameter)
        : SignalEmitter(time, std::move(asset)), parameter(std::move(parameter)) {}

    T parameter;
};

using SignalEmitterWithBool = ParameterizedEmitter<bool>;
using SignalEmitterWithInt = ParameterizedEmitter<int>;
using SignalEmitterWithFloat = ParameterizedEmitter<float>;
using SignalEmitterWithIntArray = ParameterizedEmitter<std::vector<int>>;

}  // namespace engine
