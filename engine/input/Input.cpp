/*
 * Turns pointer events into one touch and a set of mouse flags that stay fixed for the rest of the
 * frame. Sample, hooked early into the Input phase, first ages the state left from the last frame
 * and then passes the queued events to Apply in order. A touch that ends stays visible for one
 * frame through endPending_, so readers can see its final phase.
 */
#include "engine/input/Input.h"

#include "engine/loop/World.h"

namespace engine {

Input::Input(World& world) : world_(world) {
    hook_ = world.AddHook(
        FramePhase::Input, [this] { Sample(); }, -100);
}

Input::~Input() {
    world_.RemoveHook(hook_);
}

// The index is ignored. The reference is to the live touch, whose contents change at the next
// sampling.
const Touch& Input::GetTouch(int index) const {
    (void)index;
    return touch_;
}

Vector2 Input::ToTouchSpace(Vector2 p) const {
    IWindowBackend* w = world_.window();
    float height = w ? static_cast<float>(w->Height()) : 0.0f;
    // In a window 600 pixels high, y = 50 from the top becomes 550 from the bottom. Without a
    // window the height counts as 0 and y is just negated.
    return {p.x, height - p.y};
}

void Input::Sample() {
    windowEvents_.Clear();
    if (IWindowBackend* w = world_.window())
        w->Poll(world_.time().unscaledTime, world_.time().frameCount, windowEvents_);
    // The application pauses while its window has lost the focus or is minimised.
    if (windowEvents_.pauseChanged && windowEvents_.paused != world_.applicationPaused())
        world_.SetApplicationPaused(windowEvents_.paused);

    frameEvents_.clear();
    downThisFrame_ = false;
    upThisFrame_ = false;
    // The ended phase has been readable for a whole frame, so the touch can go now, before new
    // events may start another.
    if (endPending_) {
        touchActive_ = false;
        endPending_ = false;
    }
    lastFramePosition_ = touch_.position;
    // A held touch counts as stationary until a move event of this frame says otherwise. This also
    // takes it out of Began, which lets a deferred up through.
    if (touchActive_) {
        touch_.phase = TouchPhase::Stationary;
        touch_.deltaPosition = {};
    }

    auto take = [this](const std::vector<PointerEvent>& events) {
        for (const PointerEvent& e : events)
            Apply(e);
    };
    std::vector<PointerEvent> deferred;
    // Swapped out first, because Apply may defer events again while these are replayed. They are
    // older than the other events and so go first. A tap within frame 10 reads as Began in frame
    // 10, Ended in frame 11 and no touch in frame 12.
    deferred.swap(deferred_);
    take(deferred);
    take(injected_);
    injected_.clear();
    take(windowEvents_.pointer);
}

void Input::Apply(const PointerEvent& e) {
    // An up or cancel for a touch that began in this same frame waits one frame, so that the
    // began phase is seen by the readers.
    if ((e.type == PointerEvent::Type::Up || e.type == PointerEvent::Type::Cancel) && touchActive_ &&
        touch_.phase == TouchPhase::Began) {
        deferred_.push_back(e);
        return;
    }
    frameEvents_.push_back(e);
    pointerPosition_ = e.position;
    Vector2 p = ToTouchSpace(e.position);
    switch (e.type) {
        case PointerEvent::Type::Down:
            pointerDown_ = true;
            downThisFrame_ = true;
            touchActive_ = true;
            // Keeps a new touch that follows an up in the same frame from being dropped at the
            // next sampling.
            endPending_ = false;
            touch_.phase = TouchPhase::Began;
            touch_.position = p;
            touch_.deltaPosition = {};
            lastFramePosition_ = p;
            break;
        case PointerEvent::Type::Move:
            if (!touchActive_ || endPending_)
                break;
            touch_.position = p;
            // Measured from the start of the frame, so several moves add up: from x = 100 through
            // 110 to 130 the delta is 30, not 20.
            touch_.deltaPosition = p - lastFramePosition_;
            // A move in the frame of the touch's start updates the position but must not hide the
            // Began phase.
            if (touch_.phase != TouchPhase::Began)
                touch_.phase = TouchPhase::Moved;
            break;
        case PointerEvent::Type::Up:
        case PointerEvent::Type::Cancel:
            pointerDown_ = false;
            upThisFrame_ = true;
            // The mouse flags above change even when there is no touch to end.
            if (!touchActive_)
                break;
            touch_.deltaPosition = p - lastFramePosition_;
            touch_.position = p;
            touch_.phase = e.type == PointerEvent::Type::Up ? TouchPhase::Ended : TouchPhase::Canceled;
            endPending_ = true;
            break;
    }
}

}  // namespace engine
