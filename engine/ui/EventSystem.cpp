/*
 * Drives the pointer messages from one shared record, pointer_. For each event Process updates the
 * position, raycasts there and passes the front hit to Press, Move or Release, which update the
 * press and drag fields and send their messages through ExecuteEvents. All three also go through
 * UpdateHover, which keeps the list of entered objects in step with the object under the pointer.
 * Handlers are given the live record, so the order of field writes and sends decides what a
 * handler sees.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/loop/World.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/UiProjection.h"

namespace engine {

namespace {

// Each object counts as its own ancestor, so when one argument lies above the other, that one is
// returned. Climbing from `a` outwards makes the first match the innermost shared object; a null
// argument or two separate trees give null.
GameObject* FindCommonRoot(GameObject* a, GameObject* b) {
    for (GameObject* x = a; x; x = x->parentObject())
        for (GameObject* y = b; y; y = y->parentObject())
            if (x == y)
                return x;
    return nullptr;
}

}  // namespace

EventSystem::EventSystem(World& world) : world_(world) {
    world.Service<Input>();
    // The callback captures `this`, so the destructor has to remove the hook before the object is
    // gone.
    hook_ = world.AddHook(
        FramePhase::Input, [this] { ProcessFrame(); }, EventOrder::Pointer);
}

EventSystem::~EventSystem() {
    world_.RemoveHook(hook_);
}

void EventSystem::set_enabled(bool on) {
    // Acts only on the change from on to off. A press in progress ends as cancelled: up and end
    // drag are sent, but no click. Release clears the hover itself, so the other branch is needed
    // only when nothing is pressed.
    if (enabled_ && !on) {
        if (pressed_)
            Release(nullptr, true);
        else
            UpdateHover(nullptr);
    }
    enabled_ = on;
}

void EventSystem::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& out) {
    out.clear();
    if (!canvases_)
        canvases_ = &world_.Service<CanvasSystem>();
    // The null raycaster means no restriction to one of them; GraphicRaycaster passes itself here
    // instead.
    canvases_->Raycast(screenPoint, nullptr, out);
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) {
    std::vector<RaycastResult> out;
    RaycastAll(screenPoint, out);
    return out;
}

void EventSystem::ProcessFrame() {
    if (!enabled_)
        return;
    Input* input = world_.FindService<Input>();
    if (!input)
        return;
    // A run of moves counts once, at its end: the pointer is where it ended up this frame.
    const std::vector<PointerEvent>& events = input->pointerEvents();
    // For Move, Move, Down, Move the first event is skipped and three are processed. A Down or Up
    // between moves splits the run, so a press is handled after the move that led to it.
    for (size_t i = 0; i < events.size(); ++i) {
        bool moveFollows = i + 1 < events.size() && events[i + 1].type == PointerEvent::Type::Move;
        if (events[i].type == PointerEvent::Type::Move && moveFollows)
            continue;
        Process(events[i]);
    }
}

void EventSystem::Process(const PointerEvent& event) {
    // Flips y from a top left to a bottom left origin: in a window 600 high, y 100 becomes 500.
    Vector2 screen{event.position.x, ScreenSize(world_).y - event.position.y};
    // Must come before the position is overwritten. Skipped moves never touch the position, so the
    // delta spans the whole run of moves.
    pointer_.delta = screen - pointer_.position;
    pointer_.position = screen;
    RaycastAll(screen, hits_);
    pointer_.pointerCurrentRaycast = hits_.empty() ? RaycastResult{} : hits_.front();
    GameObject* over = pointer_.pointerCurrentRaycast.gameObject.Get();
    switch (event.type) {
        case PointerEvent::Type::Down:
            Press(over);
            break;
        case PointerEvent::Type::Move:
            Move(over);
            break;
        case PointerEvent::Type::Up:
            Release(over, false);
            break;
        case PointerEvent::Type::Cancel:
            Release(over, true);
            break;
    }
}

void EventSystem::Press(GameObject* over) {
    if (pressed_)
        Release(over, true);  // the release of the last press was lost
    pressed_ = true;
    PointerEventData& p = pointer_;
    p.eligibleForClick = true;
    // A press starts without travel, whatever distance Process has just measured since the
    // previous event.
    p.delta = {};
    p.dragging = false;
    p.useDragThreshold = true;
    p.pressPosition = p.position;
    p.pointerPressRaycast = p.pointerCurrentRaycast;
    // Comes before the down message, so an object is entered before it is pressed.
    UpdateHover(over);

    GameObject* pressed =
        ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over, [&](auto& h) { h.OnPointerDown(p); });
    // With no down handler the click handler becomes the pressed object, otherwise Release would
    // have nothing to compare and the click would be lost. A press on a label inside a button thus
    // records the button.
    if (!pressed)
        pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    p.pointerPress = pressed;
    p.rawPointerPress = over;
    // Looked up apart from the pressed object, so the two may differ, as with a button inside a
    // draggable list.
    GameObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    p.pointerDrag = drag;
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(drag,
                                                            [&](auto& h) { h.OnInitializePotentialDrag(p); });
}

void EventSystem::Move(GameObject* over) {
    UpdateHover(over);
    PointerEventData& p = pointer_;
    GameObject* drag = p.pointerDrag.Get();
    if (!pressed_ || !drag)
        return;
    if (!p.dragging) {
        // Measures the straight distance from the press point, not the path travelled. With a
        // threshold of 10, an offset of (6, 8) starts the drag and (6, 7), about 9.2, does not.
        bool far = !p.useDragThreshold || (p.position - p.pressPosition).Magnitude() >= pixelDragThreshold;
        if (!far)
            return;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](auto& h) { h.OnBeginDrag(p); });
        // Set after the begin message, so OnBeginDrag still sees `dragging` as false. The same
        // move then goes on to send the first OnDrag.
        p.dragging = true;
        // A drag taken by another object than the pressed one ends the press without a click.
        if (GameObject* press = p.pointerPress.Get(); press != drag) {
            ExecuteEvents::Execute<IPointerUpHandler>(press, [&](auto& h) { h.OnPointerUp(p); });
            p.eligibleForClick = false;
            p.pointerPress = nullptr;
            p.rawPointerPress = nullptr;
        }
    }
    ExecuteEvents::Execute<IDragHandler>(drag, [&](auto& h) { h.OnDrag(p); });
}

void EventSystem::Release(GameObject* over, bool cancelled) {
    PointerEventData& p = pointer_;
    if (pressed_) {
        // Cleared before any message goes out, so a handler that disables the event system does
        // not start a second release.
        pressed_ = false;
        GameObject* press = p.pointerPress.Get();
        ExecuteEvents::Execute<IPointerUpHandler>(press, [&](auto& h) { h.OnPointerUp(p); });
        // The click needs the release to resolve to the pressed object, not to hit the same
        // graphic: pressing a button's label and releasing on its icon still clicks. A drag by the
        // pressed object itself leaves the click possible.
        GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
        if (!cancelled && press && press == clickHandler && p.eligibleForClick)
            ExecuteEvents::Execute<IPointerClickHandler>(press, [&](auto& h) { h.OnPointerClick(p); });
        if (GameObject* drag = p.pointerDrag.Get(); drag && p.dragging)
            ExecuteEvents::Execute<IEndDragHandler>(drag, [&](auto& h) { h.OnEndDrag(p); });
        // The press and drag fields stay filled through up, click and end drag, and are emptied
        // before the exit messages below.
        p.pointerPress = nullptr;
        p.rawPointerPress = nullptr;
        p.pointerDrag = nullptr;
        p.dragging = false;
        p.eligibleForClick = false;
    }
    UpdateHover(nullptr);  // a lifted finger hovers over nothing
}

void EventSystem::ExitHovered(GameObject* object) {
    PointerEventData& p = pointer_;
    auto it = std::find_if(p.hovered.begin(), p.hovered.end(),
                           [object](const WeakRef<GameObject>& h) { return h.Get() == object; });
    if (it == p.hovered.end())
        return;
    // Erased before the message is sent, so the object no longer counts as entered while its
    // handler runs. Objects not in the list were turned away above and get no exit.
    p.hovered.erase(it);
    ExecuteEvents::Execute<IPointerExitHandler>(object, [&](auto& h) { h.OnPointerExit(p); });
}

void EventSystem::UpdateHover(GameObject* target) {
    PointerEventData& p = pointer_;
    GameObject* current = p.pointerEnter.Get();
    // Without an old or a new target there is no shared ancestor to keep, so everything entered is
    // left. The sweep over the list catches objects the walk up from `current` misses, such as
    // those whose parent has changed since.
    if (!target || !current) {
        // Leave from the innermost object outwards, then anything else still entered.
        for (GameObject* o = current; o; o = o->parentObject())
            ExitHovered(o);
        for (size_t i = 0; i < p.hovered.size(); ++i)
            ExecuteEvents::Execute<IPointerExitHandler>(p.hovered[i].Get(),
                                                        [&](auto& h) { h.OnPointerExit(p); });
        p.hovered.clear();
        if (!target) {
            p.pointerEnter = nullptr;
            return;
        }
    }
    if (current == target)
        return;
    // Exit from the old object up to the first ancestor both share, enter likewise.
    GameObject* common = FindCommonRoot(current, target);
    // Going from Panel/A/Icon to Panel/B exits Icon and A, then enters B; Panel gets neither
    // message. If the new target is an ancestor of the old one, nothing is entered.
    for (GameObject* o = current; o && o != common; o = o->parentObject())
        ExitHovered(o);
    // Exit handlers still see the old object in pointerEnter, enter handlers see the new one.
    p.pointerEnter = target;
    for (GameObject* o = target; o && o != common; o = o->parentObject()) {
        ExecuteEvents::Execute<IPointerEnterHandler>(o, [&](auto& h) { h.OnPointerEnter(p); });
        p.hovered.emplace_back(o);
    }
}

}  // namespace engine
