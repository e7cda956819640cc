// The sequencer receivers that scenes wire: on a signal marker of their parameter type whose asset
// is a pair's signal, every event of every such pair runs on this object with the marker's
// parameter, pairs in array order. Markers of another parameter type set nothing off. The pairs
// are read from the scene as names; the signals are the world's (SignalAssetService), made into
// the receiver's pairs when it wakes.
#pragma once

#include <vector>

#include "engine/loop/World.h"
#include "engine/sequencer/SequencerRegistration.h"
#include "engine/sequencer/SignalReceiver.h"
#include "game/run/signals/SignalEvents.h"

namespace frimble {

template <class T>
class WiredSignalReceiver : public engine::SignalReceiver<T> {
public:
    // As the scene wrote them.
    std::vector<SignalEvents<T>> signalEvents;

protected:
    void Awake() override {
        auto& library = this->world().template Service<engine::SignalAssetService>().library();
        this->signalAssetEventPairs.clear();
        for (const SignalEvents<T>& wiring : signalEvents) {
            typename engine::SignalReceiver<T>::SignalAssetEventPair pair;
            pair.signalAsset = library.Get(wiring.signal);
            for (const std::string& name : wiring.events)
                if (SignalAction<T> action = FindSignalAction<T>(name))
                    pair.events.push_back(
                        [this, action](const T& value) { action(this->gameObject(), value); });
            this->signalAssetEventPairs.push_back(std::move(pair));
        }
    }
};

class SignalReceiverWithInt final : public WiredSignalReceiver<int> {};
class SignalReceiverWithIntArray final : public WiredSignalReceiver<std::vector<int>> {};

}  // namespace frimble
