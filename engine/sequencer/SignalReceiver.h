// A behaviour that turns the signals of one parameter type into reactions: each pair names a
// signal asset and the reactions to run with the emitter's parameter. On a notification of the
// matching parameter type, every pair whose asset is the emitter's (the same object) runs, in
// pair order, then reaction order. Signals of another parameter type are ignored. A reaction that
// throws stops the rest; the player logs it.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/sequencer/Marker.h"

namespace engine {

template <class T>
class SignalReceiver : public Behaviour, public INotificationReceiver {
public:
    using Reaction = std::function<void(const T&)>;
    struct SignalAssetEventPair {
        std::shared_ptr<SignalAsset> signalAsset;
        std::vector<Reaction> events;
    };

    SignalReceiver() { SetFrameMessages(0); }

    std::vector<SignalAssetEventPair> signalAssetEventPairs;

    // Appends a pair with one reaction.
    void AddReaction(std::shared_ptr<SignalAsset> asset, Reaction reaction) {
        signalAssetEventPairs.push_back({std::move(asset), {std::move(reaction)}});
    }

    void OnNotify(SequencePlayer&, const INotification& notification, const NotificationContext&) override {
        auto* emitter = dynamic_cast<const ParameterizedEmitter<T>*>(&notification);
        if (!emitter || !emitter->asset())
            return;
        const SignalAsset* asset = emitter->asset().get();
        // By index, and each reaction copied before it runs: a reaction may add pairs or reactions.
        for (size_t i = 0; i < signalAssetEventPairs.size(); ++i) {
            if (signalAssetEventPairs[i].signalAsset.get() != asset)
                continue;
            for (size_t j = 0; i < signalAssetEventPairs.size() && j < signalAssetEventPairs[i].events.size();
                 ++j) {
                Reaction reaction = signalAssetEventPairs[i].events[j];
                if (reaction)
                    reaction(emitter->parameter);
            }
        }
    }
};

using SignalReceiverWithInt = SignalReceiver<int>;
using SignalReceiverWithIntArray = SignalReceiver<std::vector<int>>;

}  // namespace engine
