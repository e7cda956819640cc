// Feedback sequences filled in an asset, played and stopped by index. An unset (or destroyed)
// element is skipped.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/feedback/FeedbackSequence.h"
#include "game/shell/collections/ICollection.h"

namespace frimble {

class EffectSequenceCollection final : public Collection<engine::WeakRef<engine::FeedbackSequence>> {
public:
    const engine::WeakRef<engine::FeedbackSequence>& GetWithId(int id) const override {
        return ElementAt(feedGroup, id, "EffectSequenceCollection");
    }
    int AllCount() const override { return static_cast<int>(feedGroup.size()); }

    void PlayFeedWithId(int id);
    // At `position`, full intensity, forwards.
    void PlayFeedWithId(int id, const engine::Vector3& position);
    void StopFeedWithId(int id);
    // Every set element, in array order.
    void StopAllFeed();

    std::vector<engine::WeakRef<engine::FeedbackSequence>> feedGroup;
};

}  // namespace frimble
