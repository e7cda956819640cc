/*
 * Plays and stops feedback sequences by index, resolving the weak reference at the moment of the
 * call and doing nothing when it is null. An index outside the array ends the same way, because
 * the lookup warns and returns an empty reference.
 */
#include "game/shell/collections/EffectSequenceCollection.h"

namespace frimble {

void EffectSequenceCollection::PlayFeedWithId(int id) {
    if (engine::FeedbackSequence* feed = GetWithId(id).Get())
        feed->PlayFeedbacks();
}

void EffectSequenceCollection::PlayFeedWithId(int id, const engine::Vector3& position) {
    if (engine::FeedbackSequence* feed = GetWithId(id).Get())
        feed->PlayFeedbacks(position, 1.0f);
}

void EffectSequenceCollection::StopFeedWithId(int id) {
    if (engine::FeedbackSequence* feed = GetWithId(id).Get())
        feed->StopFeedbacks();
}

void EffectSequenceCollection::StopAllFeed() {
    for (const auto& element : feedGroup)
        if (engine::FeedbackSequence* feed = element.Get())
            feed->StopFeedbacks();
}

}  // namespace frimble
