/*
 * Feeds hand-built SDL events to a mapper and checks the pointer, pause, size and quit results it
 * leaves in a WindowEvents. Handle gets every event with 1 as its own window id and 540 by 960 as
 * the window size. Results gather in `out` across calls until Clear empties it, while the mapper
 * remembers the held pointer and the pause causes itself, so the order of events matters and
 * clearing `out` does not reset the mapper.
 */
#include <gtest/gtest.h>

#include "platform/sdl/SdlEventMapper.h"

using engine::PointerEvent;
using engine::WindowEvents;
using platform::sdl::SdlEventMapper;

namespace {

// SDL_Event is a union, so the branch fills the member that belongs to the type. The windowID
// stays 0, yet the tests expect these events to count for window 1.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x, e.motion.y = y, e.motion.which = which;
    } else {
        e.button.x = x, e.button.y = y, e.button.which = which, e.button.button = SDL_BUTTON_LEFT;
    }
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, unlike the mouse's pixels.
SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID id) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.x = x, e.tfinger.y = y, e.tfinger.fingerId = id;
    return e;
}

SDL_Event Window(Uint8 event, Uint32 id = 1) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.windowID = id;
    return e;
}

struct Expected {
    PointerEvent::Type type;
    float x, y;
};

// The size is asserted first because a shorter list would be indexed past its end; the streamed
// index tells which entry differs.
void ExpectPointer(const WindowEvents& out, const std::vector<Expected>& expected) {
    ASSERT_EQ(out.pointer.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(out.pointer[i].type, expected[i].type) << i;
        EXPECT_FLOAT_EQ(out.pointer[i].position.x, expected[i].x) << i;
        EXPECT_FLOAT_EQ(out.pointer[i].position.y, expected[i].y) << i;
    }
}

}  // namespace

TEST(SdlEventMapper, MouseAndFirstFingerBecomeOnePointer) {
    SdlEventMapper m;
    WindowEvents out;
    const SDL_Event events[] = {
        Mouse(SDL_MOUSEMOTION, 5, 5),  // hovering is not a touch
        Mouse(SDL_MOUSEBUTTONDOWN, 10, 20),
        Mouse(SDL_MOUSEMOTION, 12, 25),
        Finger(SDL_FINGERDOWN, 0.5f, 0.5f, 7),  // ignored while the mouse is down
        Mouse(SDL_MOUSEBUTTONUP, 14, 30),
        Finger(SDL_FINGERDOWN, 0.25f, 0.5f, 3),
        Mouse(SDL_MOUSEBUTTONDOWN, 135, 480, SDL_TOUCH_MOUSEID),  // the same touch as a mouse: dropped
        Finger(SDL_FINGERDOWN, 0.9f, 0.9f, 4),                    // a second finger does not steer
        Finger(SDL_FINGERMOTION, 0.9f, 0.1f, 4),
        Finger(SDL_FINGERMOTION, 0.5f, 0.25f, 3),
        Finger(SDL_FINGERUP, 0.9f, 0.9f, 4),
        Finger(SDL_FINGERUP, 0.5f, 0.75f, 3),
    };
    for (const SDL_Event& e : events)
        m.Handle(e, 1, 540, 960, out);
    // Finger positions are scaled to the window: 0.25 × 540 = 135 and 0.5 × 960 = 480 for the
    // press, 0.75 × 960 = 720 for the release.
    ExpectPointer(out, {{PointerEvent::Type::Down, 10, 20},
                        {PointerEvent::Type::Move, 12, 25},
                        {PointerEvent::Type::Up, 14, 30},
                        {PointerEvent::Type::Down, 135, 480},
                        {PointerEvent::Type::Move, 270, 240},
                        {PointerEvent::Type::Up, 270, 720}});
    EXPECT_FALSE(m.pointerDown());
}

TEST(SdlEventMapper, FocusAndMinimisePauseAndCancelTheTouch) {
    SdlEventMapper m;
    WindowEvents out;
    m.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20), 1, 540, 960, out);
    m.Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST), 1, 540, 960, out);
    // The cancel carries the last known position, since a focus event has none of its own.
    ExpectPointer(out, {{PointerEvent::Type::Down, 10, 20}, {PointerEvent::Type::Cancel, 10, 20}});
    EXPECT_TRUE(out.pauseChanged);
    EXPECT_TRUE(out.paused);

    // Minimised while unfocused: still paused, no change to report; both must end to resume.
    out.Clear();
    m.Handle(Window(SDL_WINDOWEVENT_MINIMIZED), 1, 540, 960, out);
    EXPECT_FALSE(out.pauseChanged);
    // Focus is back but the window is still minimised, so one of the two pause causes remains.
    m.Handle(Window(SDL_WINDOWEVENT_FOCUS_GAINED), 1, 540, 960, out);
    EXPECT_FALSE(out.pauseChanged);
    m.Handle(Window(SDL_WINDOWEVENT_RESTORED), 1, 540, 960, out);
    EXPECT_TRUE(out.pauseChanged);
    EXPECT_FALSE(out.paused);

    // A new size is told; another window's is not.
    out.Clear();
    m.Handle(Window(SDL_WINDOWEVENT_SIZE_CHANGED, 2), 1, 540, 960, out);
    EXPECT_FALSE(out.sizeChanged);
    m.Handle(Window(SDL_WINDOWEVENT_SIZE_CHANGED), 1, 540, 960, out);
    EXPECT_TRUE(out.sizeChanged);
    out.Clear();
    EXPECT_FALSE(out.sizeChanged);

    // Other windows' events are not ours; closing ours or quitting asks to quit.
    out.Clear();
    m.Handle(Window(SDL_WINDOWEVENT_CLOSE, 2), 1, 540, 960, out);
    EXPECT_FALSE(out.quitRequested);
    m.Handle(Window(SDL_WINDOWEVENT_CLOSE, 1), 1, 540, 960, out);
    EXPECT_TRUE(out.quitRequested);
    out.Clear();
    // SDL_QUIT belongs to the whole application, so it must work without a matching window id.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    m.Handle(quit, 1, 540, 960, out);
    EXPECT_TRUE(out.quitRequested);
}
