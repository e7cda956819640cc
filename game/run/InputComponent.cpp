#include "game/run/InputComponent.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/loop/World.h"
#include "engine/ui/EventSystem.h"
#include "game/shell/Constant.h"

namespace frimble {

void InputComponent::Update() {
    PhoneTouch();
    CheckClickUI();
}

void InputComponent::SetTouch() {
    PhoneTouch();
}

void InputComponent::ResetTouch() {
    touchPosition_ = {};
    touchOffset_ = {};
    touchEnter_ = false;
    touchOut_ = false;
    touchStay_ = false;
    haveInput_ = false;
}

void InputComponent::PhoneTouch() {
    const engine::Input& input = world().Service<engine::Input>();
    if (input.touchCount() == 0) {
        ResetTouch();
        return;
    }
    const engine::Touch& touch = input.GetTouch(0);
    // A cancelled touch keeps its place and movement but raises no flag: the system took it away,
    // the player did not lift the finger.
    touchEnter_ = touch.phase == engine::TouchPhase::Began;
    touchOut_ = touch.phase == engine::TouchPhase::Ended;
    touchStay_ = touch.phase == engine::TouchPhase::Moved || touch.phase == engine::TouchPhase::Stationary;
    touchPosition_ = touch.position;
    touchOffset_ = touch.deltaPosition;
    RefreshHaveInput();
}

void InputComponent::CheckClickUI() {
    if (touchEnter_)
        clickUI = IsPointerOverUIObject();
    // Decided once per touch, as it begins: a touch that started on a button stays hidden even when
    // it slides off, and one that started on the road keeps steering over a button.
    if (clickUI)
        ResetTouch();
}

bool InputComponent::IsPointerOverUIObject() {
    engine::EventSystem* eventSystem = world().FindService<engine::EventSystem>();
    if (!eventSystem) {
        // No event system means no raycaster either: nothing of the interface can be under it.
        clickObjGroup.clear();
        return false;
    }
    eventSystem->RaycastAll(touchPosition_, clickObjGroup);
    const int uiLayer = Constant::Layer::UILayerId();
    std::erase_if(clickObjGroup,
                  [uiLayer](const engine::RaycastResult& hit) { return hit.layer != uiLayer; });
    return !clickObjGroup.empty();
}

void InputComponent::EditorTouch() {
    const engine::Input& input = world().Service<engine::Input>();
    const bool down = input.GetMouseButtonDown(0);
    const bool held = input.GetMouseButton(0);
    const bool up = input.GetMouseButtonUp(0);
    const engine::Vector2 mouse = input.mousePosition();
    if (down)
        oldMousePosition = mouse;
    if (held) {
        touchOffset_ = mouse - oldMousePosition;
        touchPosition_ = mouse;
        oldMousePosition = mouse;
    }
    if (up)
        touchOffset_ = {};
    touchEnter_ = down;
    touchOut_ = up;
    touchStay_ = held;
    RefreshHaveInput();
}

}  // namespace frimble
