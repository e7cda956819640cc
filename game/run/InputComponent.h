// The state of touch 0 in the current frame, as the run's steering and the menu's start read it.
// A touch that begins over an element on the "UI" layer is hidden until the next touch begins, so
// tapping a button neither starts a run nor steers the hand.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/RaycastResult.h"
#include "framework/base/FrameworkComponent.h"

namespace frimble {

class InputComponent : public framework::FrameworkComponent {
public:
    InputComponent() { SetFrameMessages(kUpdate); }
    // Before every reader of this frame's state: the hand and the forms read it in their updates.
    int UpdateOrder() const override { return engine::UpdateOrder::Input; }

    // Pixels, origin bottom left.
    engine::Vector2 TouchPosition() const { return touchPosition_; }
    // Pixels touch 0 moved since the last frame; zero without a touch.
    engine::Vector2 TouchOffset() const { return touchOffset_; }
    bool TouchEnter() const { return touchEnter_; }
    bool TouchOut() const { return touchOut_; }
    bool TouchStay() const { return touchStay_; }
    bool HaveInput() const { return haveInput_; }

    // Reads touch 0 of this frame into the state above (what every frame does before the UI test).
    void SetTouch();
    // The same state from the mouse's primary button, for running without a touch screen.
    void EditorTouch();
    // Whether an element on the "UI" layer lies under TouchPosition.
    bool IsPointerOverUIObject();

    engine::Vector2 oldMousePosition;
    // The latest touch began over the interface; lasts until the next touch begins.
    bool clickUI = false;
    // Kept between tests so that the per-frame raycast allocates nothing once warm.
    std::vector<engine::RaycastResult> clickObjGroup;

protected:
    void Update() override;

private:
    void PhoneTouch();
    void CheckClickUI();
    void ResetTouch();
    void RefreshHaveInput() { haveInput_ = touchStay_ || touchEnter_ || touchOut_; }

    engine::Vector2 touchPosition_;
    engine::Vector2 touchOffset_;
    bool touchEnter_ = false;
    bool touchOut_ = false;
    bool touchStay_ = false;
    bool haveInput_ = false;
};

}  // namespace frimble
