// One health bar on the canvas: a slider that follows its owner entity on screen, slides from the
// old to the new health ratio, holds a moment and fades out. HPBarComponent hands bars out and
// takes them back once they have faded.
#pragma once

#include "engine/async/Routine.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace frimble {

class Entity;

class HPBarItem final : public engine::Behaviour {
public:
    static constexpr float AnimationSeconds = 0.3f;
    static constexpr float KeepSeconds = 0.4f;
    static constexpr float FadeOutSeconds = 0.3f;

    HPBarItem() { SetFrameMessages(0); }

    Entity* Owner() const { return m_Owner.Get(); }
    float Value() const;
    float Alpha() const;

    // Shows the bar over `owner` and slides it to `toHPRatio`. A bar taking a new owner starts at
    // `fromHPRatio`; one that already follows this owner slides on from where it stands. No owner:
    // "Owner is invalid.", and nothing changes.
    void Init(Entity* owner, engine::Canvas* canvas, float fromHPRatio, float toHPRatio);
    // Places the bar one unit in front of its owner on screen while the owner is shown; false once
    // the bar has faded out.
    bool Refresh();
    // Back to the unused state: no routine, alpha 1, full, no owner, inactive.
    void Reset();

    // Set in the bar's template.
    engine::WeakRef<engine::Slider> m_HPBar;

    void Awake() override;

private:
    engine::Routine HPBarCo(float value, float animationDuration, float keepDuration, float fadeOutDuration);

    engine::WeakRef<engine::Canvas> m_ParentCanvas;
    engine::WeakRef<engine::RectTransform> m_CachedTransform;
    engine::WeakRef<engine::CanvasGroup> m_CachedCanvasGroup;
    engine::WeakRef<Entity> m_Owner;
    int m_OwnerId = 0;
};

}  // namespace frimble
