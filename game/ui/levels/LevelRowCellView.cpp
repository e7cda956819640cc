/*
 * Shows one level as a number with stars or as a lock, and starts that level when its button is
 * clicked. Awake finds the number's text and connects the button; Init stores the level and its
 * star value, which Refresh turns into visible parts and the click handler later reads.
 */
#include "game/ui/levels/LevelRowCellView.h"
#include "game/ui/FormParts.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "game/run/LevelComponent.h"
#include "game/run/SettleComponent.h"
#include "game/shell/GameEntry.h"
#include "game/shell/sound/SoundExtension.h"
#include "game/ui/CommonButton.h"

namespace frimble {

namespace {

using FormParts::ChildOf;
using FormParts::SetActive;

}  // namespace

void LevelRowCellView::Awake() {
    if (engine::Transform* number = ChildOf(value.Get(), 0))
        numberText_ = number->gameObject().GetComponent<engine::Text>();
    if (CommonButton* button = chooseButton.Get()) {
        // The listener holds the row weakly, so a click after the row is gone does nothing.
        engine::WeakRef<LevelRowCellView> self(this);
        button->m_OnClick.AddListener([self] {
            if (LevelRowCellView* row = self.Get())
                row->OnChooseLevelButtonClick();
        });
    }
}

void LevelRowCellView::Init(int newLevelId, int newStarId) {
    levelId = newLevelId;
    starId = newStarId;
    Refresh();
}

void LevelRowCellView::Refresh() {
    if (starId < -1 || starId > kStarCount)
        return;
    const bool locked = starId == -1;
    engine::Transform* stars = star.Get();
    SetActive(stars, starId > 0);
    // The slots fill from the left: a star value of 2 lights slots 0 and 1 and turns slot 2 off,
    // clearing what a recycled row showed before.
    for (int i = 0; i < kStarCount; ++i)
        SetActive(ChildOf(ChildOf(stars, i), 1), i < starId);
    SetActive(ChildOf(value.Get(), 0), !locked);
    SetActive(ChildOf(value.Get(), 1), locked);
    SetActive(mask.Get(), locked);
    if (!locked)
        if (engine::Text* number = numberText_.Get())
            number->text = std::to_string(levelId);
}

void LevelRowCellView::OnChooseLevelButtonClick() {
    // The level is set before the change to the game, so that the game starts on the chosen one.
    if (LevelComponent* levels = GameEntry::Level.Get())
        levels->SetShowLevel(levelId);
    SettleComponent::ChangeGameToMainFromMenu();
    if (framework::SoundComponent* sound = GameEntry::Sound.Get())
        SoundExtension::PlayUISound(*sound, kChooseSound);
}

}  // namespace frimble
