// A button inside a form: it dims while the pointer is over it and further while pressed, plays
// its click sound and calls its form's handler (by the name bound in the asset) on release or, when
// so set, on press. A button under a canvas group that is not interactable does neither.
#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UiEvent.h"

namespace engine {
class CanvasGroup;
}

namespace frimble {

class CommonButton final : public engine::Behaviour,
                           public engine::IPointerEnterHandler,
                           public engine::IPointerExitHandler,
                           public engine::IPointerDownHandler,
                           public engine::IPointerUpHandler {
public:
    enum class ClickInvokeState : uint8_t { OnPointerUp = 0, OnPointerDown = 1 };

    static constexpr float FadeTime = 0.3f;
    static constexpr float OnHoverAlpha = 0.7f;
    static constexpr float OnClickAlpha = 0.6f;

    CommonButton() { SetFrameMessages(0); }

    ClickInvokeState clickInvokeState = ClickInvokeState::OnPointerUp;
    // The form's handler that a click calls (BaseForm::OnButtonClick); empty: none.
    std::string onClick;
    // Row of table UISound played on each click; 0 plays nothing.
    int clickSound = 1;

    engine::UiEvent<> m_OnHover;
    engine::UiEvent<> m_OnClick;

    void set_RaycastBlock(bool value);
    // No canvas group on the button or above it has its interactable flag off.
    bool IsInteractable() const;
    engine::CanvasGroup* canvasGroup() const { return canvasGroup_.Get(); }

    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Fade(float alpha);
    void SetAlpha(float alpha);
    void Click();

    engine::WeakRef<engine::CanvasGroup> canvasGroup_;
};

}  // namespace frimble
