// The finish eater's two variants. Each frimble flown into the mouth adds its coin value to the
// score, shown on the meter form; when the hand reaches the end the eater rates the score in five
// bands (clip, sound and analytics event each) and then hands the run to the settle step.
// SuccessBigMan also shows a cry object in the lowest band; SuccessBigMan2 has none.
#pragma once

#include "engine/anim/ClipPlayer.h"
#include "engine/async/Task.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"
#include "framework/event/EventComponent.h"
#include "framework/ui/UIFormLogic.h"
#include "game/run/finish/ISuccessBigMan.h"
#include "game/run/finish/ISuccessRoad.h"
#include "game/shell/collections/ClipCollection.h"

namespace frimble {

class FrimbleInfo;
class IEmojiSlider;

class SuccessBigManBase : public engine::Behaviour, public ISuccessRoad, public ISuccessBigMan {
public:
    static constexpr float totalScore = 100.0f;
    static constexpr int score1 = 10;
    static constexpr int score2 = 50;
    static constexpr int score3 = 100;
    static constexpr int kIdleClip = 0;
    static constexpr int kEatClip = 1;
    static constexpr int kEatMilliseconds = 500;
    static constexpr int kRateDelayMilliseconds = 1000;
    static constexpr int kRateHoldMilliseconds = 2000;

    // One band of the rating: at least `minScore` (the lowest band takes everything below).
    struct Band {
        int minScore;
        int clip;
        int sound;
        int rating;
    };
    // The band of `score`.
    static Band BandOf(int score);

    SuccessBigManBase() { SetFrameMessages(0); }

    void Init() override;
    engine::Transform* MouthPoint() override { return mouthPoint.Get(); }
    engine::Task<void> Eat(Frimble* frimble) override;
    engine::Task<void> End() override;
    void PlayClip(int id);
    // The rating's analytics event, "表情等级_<rating>" with the shown level.
    void SendScoreSdkEvent(int level);

    int Score() const { return score; }
    // The meter form this eater opened, while it is alive.
    IEmojiSlider* EmojiSliderForm() const;

    engine::WeakRef<engine::ClipPlayer> bigManClipPlayer;
    engine::WeakRef<ClipCollection> bigManClipCollection;
    engine::WeakRef<engine::Transform> mouthPoint;
    int score = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // The lowest band's extra, between its clip and its sound.
    virtual void ShowCry() {}

private:
    void OnOpenUIFormSuccess(const framework::ObjectRef& sender, const framework::EventArgs& e);
    static engine::Task<void> EatAsync(engine::WeakRef<SuccessBigManBase> self, int shownId,
                                       const FrimbleInfo* shownInfo);
    static engine::Task<void> EndAsync(engine::WeakRef<SuccessBigManBase> self);

    engine::WeakRef<framework::UIFormLogic> emojiSliderForm;
    framework::SubscriptionId openSubscription_ = 0;
};

class SuccessBigMan final : public SuccessBigManBase {
public:
    void Init() override;

    engine::WeakRef<engine::Transform> cryEffect;

protected:
    void ShowCry() override;
};

class SuccessBigMan2 final : public SuccessBigManBase {};

}  // namespace frimble
