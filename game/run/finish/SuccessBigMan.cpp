/*
 * Turns eaten frimbles into a score and the score into the closing reaction. Eat asks for the
 * meter form while the score is 0; the form comes back through the open-success event, and bites
 * then push the score to it. End rates the score and finishes the run. Both work as coroutines on
 * a weak reference, checked again after each wait, since the eater may go away in between.
 */
#include "game/run/finish/SuccessBigMan.h"

#include "engine/async/Async.h"
#include "engine/scene/GameObject.h"
#include "framework/sound/SoundComponent.h"
#include "framework/ui/UIFormEvents.h"
#include "game/run/GameComponent.h"
#include "game/run/LevelComponent.h"
#include "game/run/entities/Frimble.h"
#include "game/run/finish/EmojiMeter.h"
#include "game/services/SDKComponent.h"
#include "game/shell/GameEntry.h"
#include "game/shell/sound/SoundExtension.h"

namespace frimble {

SuccessBigManBase::Band SuccessBigManBase::BandOf(int value) {
    static constexpr Band kBands[] = {
        {score3, 4, 15, 5}, {score2, 3, 14, 4}, {score1, 2, 13, 3}, {1, 5, 16, 2}};
    // The table runs from the highest threshold down, so the first match is the right band: 50
    // gives rating 4, 49 falls through to rating 3, and 0 matches none.
    for (const Band& band : kBands)
        if (value >= band.minScore)
            return band;
    return {0, 6, 17, 1};
}

void SuccessBigManBase::Init() {
    PlayClip(kIdleClip);
    score = 0;
}

void SuccessBigMan::Init() {
    SuccessBigManBase::Init();
    // A cry shown at the end of an earlier run would otherwise still be visible.
    if (engine::Transform* cry = cryEffect.Get())
        cry->gameObject().SetActive(false);
}

void SuccessBigMan::ShowCry() {
    if (engine::Transform* cry = cryEffect.Get())
        cry->gameObject().SetActive(true);
}

void SuccessBigManBase::PlayClip(int id) {
    PlayClipWithId(bigManClipPlayer.Get(), bigManClipCollection.Get(), id);
}

IEmojiSlider* SuccessBigManBase::EmojiSliderForm() const {
    return dynamic_cast<IEmojiSlider*>(emojiSliderForm.Get());
}

void SuccessBigManBase::OnEnable() {
    framework::EventComponent* events = GameEntry::Event.Get();
    // An id of 0 means not subscribed, so a second enable doesn't add a second handler.
    if (!events || openSubscription_)
        return;
    openSubscription_ =
        events->Subscribe(framework::OpenUIFormSuccessEventArgs::EventId(),
                          [this](const framework::ObjectRef& sender, const framework::EventArgs& e) {
                              OnOpenUIFormSuccess(sender, e);
                          });
}

void SuccessBigManBase::OnDisable() {
    if (!openSubscription_)
        return;
    if (framework::EventComponent* events = GameEntry::Event.Get())
        events->Unsubscribe(framework::OpenUIFormSuccessEventArgs::EventId(), openSubscription_);
    openSubscription_ = 0;
}

void SuccessBigManBase::OnOpenUIFormSuccess(const framework::ObjectRef&, const framework::EventArgs& e) {
    const auto* opened = dynamic_cast<const framework::OpenUIFormSuccessEventArgs*>(&e);
    // Other forms raise this event too; the user data given to EmojiMeter tells this eater's form
    // from the rest.
    if (opened && opened->UserData().As<SuccessBigManBase>() == this)
        emojiSliderForm = opened->Logic();
}

engine::Task<void> SuccessBigManBase::Eat(Frimble* frimble) {
    if (!frimble)
        return EatAsync(nullptr, 0, nullptr);
    // The id and info are passed instead of the pointer, so the part is looked up afresh after the
    // wait.
    return EatAsync(this, frimble->Id(), frimble->Info());
}

engine::Task<void> SuccessBigManBase::EatAsync(engine::WeakRef<SuccessBigManBase> self, int shownId,
                                               const FrimbleInfo* shownInfo) {
    if (!self)
        co_return;
    if (self->score == 0) {
        EmojiMeter::Open(framework::ObjectRef(self.Get()));
        self->PlayClip(kEatClip);
    }
    co_await engine::Delay(kEatMilliseconds);
    if (!self)
        co_return;
    // The part is still shown: a flight into the mouth hides it only 900 ms after its start.
    if (const Frimble* part = Frimble::ShownPart(shownId, shownInfo))
        self->score += part->GetCoinValue();
    // The form may not be open yet or may be gone; the score counts all the same. A score of 50
    // shows as 0.5.
    if (IEmojiSlider* meter = self->EmojiSliderForm())
        meter->SetValue(static_cast<float>(self->score) / totalScore);
}

engine::Task<void> SuccessBigManBase::End() {
    return EndAsync(this);
}

engine::Task<void> SuccessBigManBase::EndAsync(engine::WeakRef<SuccessBigManBase> self) {
    co_await engine::Delay(kRateDelayMilliseconds);
    if (!self)
        co_return;
    // Read after the delay, so a bite that scores during that second still counts.
    const Band band = BandOf(self->score);
    self->PlayClip(band.clip);
    if (band.rating == 1)
        self->ShowCry();
    if (framework::SoundComponent* sound = GameEntry::Sound.Get())
        SoundExtension::PlaySound(*sound, band.sound);
    self->SendScoreSdkEvent(band.rating);
    co_await engine::Delay(kRateHoldMilliseconds);
    if (!self)
        co_return;
    if (GameComponent* game = GameEntry::Game.Get())
        game->SuccessWithComplete();
}

// level is the band's rating; the run's own level goes along in the parameters.
void SuccessBigManBase::SendScoreSdkEvent(int level) {
    if (SDKComponent* sdk = GameEntry::SDK.Get())
        sdk->MissionCustom("表情等级_" + std::to_string(level),
                           SDKComponent::LevelParameters(LevelComponent::ShownLevel()));
}

}  // namespace frimble
