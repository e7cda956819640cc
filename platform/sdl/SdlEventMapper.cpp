/*
 * Keeps track of which device holds the pointer and of the window's focus and minimised state, and
 * adds to the output what each SDL event means for the engine. The device that presses first owns
 * the pointer until it lets go or is cancelled; input from others is dropped meanwhile, so a press
 * always runs down, moves, then up or cancel. The state lasts from call to call, so one mapper has
 * to see its window's events in order.
 */
#include "platform/sdl/SdlEventMapper.h"

namespace platform::sdl {

using engine::PointerEvent;

// Both flags decide, and only a change is reported: minimising a window that has already lost the
// focus adds nothing, and restoring it without the focus leaves it paused. If the state changes
// twice in one poll, `out.paused` holds the latest.
void SdlEventMapper::SetPause(engine::WindowEvents& out) {
    bool paused = !focused_ || minimized_;
    if (paused == paused_)
        return;
    paused_ = paused;
    out.pauseChanged = true;
    out.paused = paused;
}

// Ends a running press at the last known position, since window events carry none. With the source
// back at None, a late up of the same button or finger is ignored.
void SdlEventMapper::Cancel(engine::WindowEvents& out) {
    if (source_ == Source::None)
        return;
    out.pointer.push_back({PointerEvent::Type::Cancel, last_});
    source_ = Source::None;
}

void SdlEventMapper::Handle(const SDL_Event& e, uint32_t windowId, int windowWidth, int windowHeight,
                            engine::WindowEvents& out) {
    // Remembers the position for a later cancel.
    auto push = [&](PointerEvent::Type type, engine::Vector2 p) {
        last_ = p;
        out.pointer.push_back({type, p});
    };
    switch (e.type) {
        case SDL_QUIT:
            out.quitRequested = true;
            break;
        case SDL_WINDOWEVENT:
            if (windowId && e.window.windowID != windowId)
                break;
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    out.quitRequested = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    focused_ = false;
                    Cancel(out);  // the up would go to another window
                    SetPause(out);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    focused_ = true;
                    SetPause(out);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    minimized_ = true;
                    Cancel(out);
                    SetPause(out);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // SDL sends this one for resizes by the user and by the program alike.
                    out.sizeChanged = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    // Maximising also brings a minimised window back. When the window was not
                    // minimised, nothing changes and no pause event goes out.
                    minimized_ = false;
                    SetPause(out);
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Touches also arrive as synthesised mouse events; the finger events are the ones used.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
                source_ != Source::None)
                break;
            source_ = Source::Mouse;
            push(PointerEvent::Type::Down, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            break;
        case SDL_MOUSEMOTION:
            // Motion without a held button is dropped: the engine gets moves only during a press.
            if (e.motion.which == SDL_TOUCH_MOUSEID || source_ != Source::Mouse)
                break;
            push(PointerEvent::Type::Move, {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
                source_ != Source::Mouse)
                break;
            source_ = Source::None;
            push(PointerEvent::Type::Up, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions of the window: 0.5 in a window 540 wide is x
            // 270.
            engine::Vector2 p{e.tfinger.x * static_cast<float>(windowWidth),
                              e.tfinger.y * static_cast<float>(windowHeight)};
            if (e.type == SDL_FINGERDOWN) {
                if (source_ != Source::None)
                    break;  // only the first finger steers
                source_ = Source::Finger;
                // Later moves and lifts must carry this id, so a second finger can neither drag
                // nor end the press.
                finger_ = e.tfinger.fingerId;
                push(PointerEvent::Type::Down, p);
            } else if (source_ == Source::Finger && e.tfinger.fingerId == finger_) {
                if (e.type == SDL_FINGERMOTION) {
                    push(PointerEvent::Type::Move, p);
                } else {
                    source_ = Source::None;
                    push(PointerEvent::Type::Up, p);
                }
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace platform::sdl
