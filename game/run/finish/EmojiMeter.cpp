/*
 * Keeps one process-wide opener and a list of form requests; Open records a request and passes it
 * on if an opener is set.
 */
#include "game/run/finish/EmojiMeter.h"

namespace frimble::EmojiMeter {

namespace {

struct State {
    Opener opener;
    std::vector<framework::ObjectRef> requests;
};

State& TheState() {
    static State state;
    return state;
}

}  // namespace

void SetOpener(Opener opener) {
    TheState().opener = std::move(opener);
}

void Open(const framework::ObjectRef& userData) {
    State& state = TheState();
    // Recorded before the opener runs, so an opener that reads Requests finds its own request
    // there.
    state.requests.push_back(userData);
    if (state.opener)
        state.opener(kEmojiSliderFormId, userData);
}

const std::vector<framework::ObjectRef>& Requests() {
    return TheState().requests;
}

void ClearRequests() {
    TheState().requests.clear();
}

}  // namespace frimble::EmojiMeter
