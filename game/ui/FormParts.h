// Small steps the forms share: showing a button with a pop, switching a part on or off only when it
// changes, a child by index, and a rewarded advert whose result reaches the form only while it
// still exists.
#pragma once

#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/run/LevelComponent.h"
#include "game/services/AdsComponent.h"
#include "game/shell/GameEntry.h"

namespace frimble::FormParts {

// Scale 0, shown, then scaled to 1 over `seconds`.
void PopIn(engine::Transform* button, float seconds = 0.2f);
// Sets the part's active flag when it differs; nothing for a missing part.
void SetActive(engine::Transform* part, bool active);
inline void SetActive(const engine::WeakRef<engine::Transform>& part, bool active) {
    SetActive(part.Get(), active);
}
// Child `index` of `parent`, or null.
engine::Transform* ChildOf(engine::Transform* parent, int index);

// Asks for a rewarded advert at `location` with the shown level; `onResult` is called on `form`
// with the result while the form exists, and with LoadFailed at once when there is no advert
// component.
template <class TForm>
void OpenRewardAd(TForm& form, const char* location, void (TForm::*onResult)(AdState)) {
    AdsComponent* ads = GameEntry::Ads.Get();
    if (!ads) {
        (form.*onResult)(AdState::LoadFailed);
        return;
    }
    engine::WeakRef<TForm> self(&form);
    ads->OpenRewardAd({.Location = location, .Level = LevelComponent::ShownLevel(), .Item = {}},
                      [self, onResult](AdState adState) {
                          if (TForm* alive = self.Get())
                              (alive->*onResult)(adState);
                      });
}

}  // namespace frimble::FormParts
