/*
 * Checks which objects hear of a press, a move, a drag or a cancelled touch, and in what order.
 * Queued pointer events are delivered by the next Frame(), and handlers on the button, the panel
 * behind it and a second image write to one shared log. Tests clear the log between steps and
 * compare it whole, so an extra or missing message fails as well. Beside the log they check the
 * button's state, its click count and the object the event system holds as pressed.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/EventSystem.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;

namespace {

using Log = std::vector<std::string>;

// Writes each message as the object's name and the event, such as "button.down", so that one log
// shows the order across objects. It also keeps what the event data held during the call, which
// may be different by the time a test looks.
class Recorder : public Behaviour,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler {
public:
    explicit Recorder(Log& log) : log_(log) {}
    void OnPointerEnter(PointerEventData&) override { Say("enter"); }
    void OnPointerExit(PointerEventData&) override { Say("exit"); }
    void OnPointerDown(PointerEventData& e) override {
        Say("down");
        // Still null for a first press: the event system fills it in after the down handler has
        // run.
        pressObjectAtDown = e.pointerPress.Get();
    }
    void OnPointerUp(PointerEventData& e) override {
        Say("up");
        // Still set here, because the press is cleared after the up and click handlers.
        pressObjectAtUp = e.pointerPress.Get();
        button = e.button;
    }
    void OnPointerClick(PointerEventData&) override { Say("click"); }
    GameObject* pressObjectAtDown = nullptr;
    GameObject* pressObjectAtUp = nullptr;
    int button = -1;

private:
    void Say(const char* what) { log_.push_back(gameObject().name() + "." + what); }
    Log& log_;
};

// Takes drags, like a scrolling list around buttons.
class Dragger : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    explicit Dragger(Log& log) : log_(log) {}
    void OnBeginDrag(PointerEventData&) override { log_.push_back("drag.begin"); }
    // Logs the vertical step since the last pointer position as a whole number, positive upwards.
    void OnDrag(PointerEventData& e) override { log_.push_back("drag " + std::to_string(int(e.delta.y))); }
    void OnEndDrag(PointerEventData&) override { log_.push_back("drag.end"); }

private:
    Log& log_;
};

class Pointer : public uitest::UiFixture {
protected:
    void SetUp() override {
        Canvas& canvas = MakeCanvas("canvas");
        panel = &MakeImage(canvas.gameObject(), "panel", {0, 0}, {600, 600});
        // This is 200 above the centre, and window y runs down, so the button is found at 640 -
        // 200 = 440 and the other image at 840.
        buttonImage = &MakeImage(panel->gameObject(), "button", {0, 200}, {200, 100});
        other = &MakeImage(panel->gameObject(), "other", {0, -200}, {200, 100});
        button = &buttonImage->gameObject().AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
        // Sits on the same object as the Button, so both receive the same messages.
        recorder = &buttonImage->gameObject().AddComponent<Recorder>(log);
        // The panel hears enter and exit for a pointer over its children, but a press stops at the
        // button, which handles it first.
        panel->gameObject().AddComponent<Recorder>(log);
        other->gameObject().AddComponent<Recorder>(log);
    }
    // The button's centre and the other image's, in window pixels (origin top left).
    static constexpr float kButtonX = 360, kButtonY = 440, kOtherY = 840;

    Image* panel = nullptr;
    Image* buttonImage = nullptr;
    Image* other = nullptr;
    Button* button = nullptr;
    Recorder* recorder = nullptr;
    Log log;
    int clicks = 0;
};

TEST_F(Pointer, TapOnAButtonEntersPressesReleasesClicksAndExits) {
    Queue(PointerEvent::Type::Down, kButtonX, kButtonY);
    Frame();
    // Enter goes from the innermost object outwards and comes before the down message.
    EXPECT_EQ(log, (Log{"button.enter", "panel.enter", "button.down"}));
    EXPECT_EQ(recorder->pressObjectAtDown, nullptr);  // set once the down handler is known
    EXPECT_EQ(button->currentSelectionState(), SelectionState::Pressed);
    EXPECT_EQ(world.Service<EventSystem>().pointer().pointerPress.Get(), &buttonImage->gameObject());
    EXPECT_TRUE(world.Service<EventSystem>().IsPointerOverGameObject());
    log.clear();

    Queue(PointerEvent::Type::Up, kButtonX, kButtonY);
    Frame();
    // The finger is gone after a release, so the pointer leaves the button and the panel in the
    // same frame, after the click.
    EXPECT_EQ(log, (Log{"button.up", "button.click", "button.exit", "panel.exit"}));
    EXPECT_EQ(recorder->pressObjectAtUp, &buttonImage->gameObject());
    EXPECT_EQ(recorder->button, 0);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->currentSelectionState(), SelectionState::Normal);
}

// The up message belongs to the object that was pressed, wherever the pointer is by then. A click
// also needs the release to be over that object, and here it is over the other image.
TEST_F(Pointer, ReleasingElsewhereSendsUpToThePressedObjectButNoClick) {
    Queue(PointerEvent::Type::Down, kButtonX, kButtonY);
    Frame();
    log.clear();
    Queue(PointerEvent::Type::Move, kButtonX, kOtherY);
    Frame();
    // The panel holds both, so it is neither left nor entered again.
    EXPECT_EQ(log, (Log{"button.exit", "other.enter"}));
    log.clear();
    Queue(PointerEvent::Type::Up, kButtonX, kOtherY);
    Frame();
    EXPECT_EQ(log, (Log{"button.up", "other.exit", "panel.exit"}));
    EXPECT_EQ(clicks, 0);
}

// The group blocks the Button's own reaction, its pressed state and onClick, but not the delivery
// of messages.
TEST_F(Pointer, UnderANonInteractableGroupTheButtonNeitherPressesNorClicks) {
    panel->gameObject().AddComponent<CanvasGroup>().interactable = false;
    Queue(PointerEvent::Type::Down, kButtonX, kButtonY);
    Frame();
    EXPECT_FALSE(button->isPointerDown());
    EXPECT_EQ(button->currentSelectionState(), SelectionState::Disabled);
    Queue(PointerEvent::Type::Up, kButtonX, kButtonY);
    Frame();
    EXPECT_EQ(clicks, 0);
    // The messages still arrive: a behaviour beside the button decides what they mean.
    EXPECT_EQ(log, (Log{"button.enter", "panel.enter", "button.down", "button.up", "button.click",
                        "button.exit", "panel.exit"}));
}

// The button has no drag handler, so the drag goes to the panel above it. Taking the drag releases
// the button early and clears the press, which is why the later Up brings neither an up message
// nor a click.
TEST_F(Pointer, ADragTakenByAParentEndsThePressWithoutAClick) {
    panel->gameObject().AddComponent<Dragger>(log);
    Queue(PointerEvent::Type::Down, kButtonX, kButtonY);
    Frame();
    log.clear();
    Queue(PointerEvent::Type::Move, kButtonX, kButtonY - 4);  // under the threshold
    Frame();
    EXPECT_TRUE(log.empty());
    Queue(PointerEvent::Type::Move, kButtonX, kButtonY - 30);
    Frame();
    // The step is 26 and not 30 because the small move before it had already used up 4 pixels.
    EXPECT_EQ(log, (Log{"drag.begin", "button.up", "drag 26"}));
    EXPECT_EQ(world.Service<EventSystem>().pointer().pointerPress.Get(), nullptr);
    log.clear();
    Queue(PointerEvent::Type::Up, kButtonX, kButtonY - 30);
    Frame();
    EXPECT_EQ(log, (Log{"drag.end", "button.exit", "panel.exit"}));
    EXPECT_EQ(clicks, 0);
}

TEST_F(Pointer, HoverMovesEnterAndExitWithoutAPress) {
    Queue(PointerEvent::Type::Move, kButtonX, kButtonY);
    Frame();
    EXPECT_EQ(log, (Log{"button.enter", "panel.enter"}));
    EXPECT_EQ(button->currentSelectionState(), SelectionState::Highlighted);
    log.clear();
    // The panel covers x 60 to 660 and y 340 to 940 in the window, so this point is outside it.
    Queue(PointerEvent::Type::Move, 5, 5);  // off everything
    Frame();
    EXPECT_EQ(log, (Log{"button.exit", "panel.exit"}));
    log.clear();
    // Passing over the button and off it within one frame is one move, to where it ended.
    Queue(PointerEvent::Type::Move, kButtonX, kButtonY);
    Queue(PointerEvent::Type::Move, 6, 6);
    Frame();
    // With both moves in one frame only the last position is looked at, and it is as empty as the
    // one before.
    EXPECT_TRUE(log.empty());
}

TEST_F(Pointer, ACancelledTouchReleasesWithoutAClickAndDisablingTheSystemStopsDelivery) {
    Queue(PointerEvent::Type::Down, kButtonX, kButtonY);
    Frame();
    // The cancel comes at the very spot of the press, where an Up would have clicked.
    Queue(PointerEvent::Type::Cancel, kButtonX, kButtonY);
    Frame();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(log.back(), "panel.exit");
    log.clear();
    // The pointer events are still queued while the system is off, but no handler hears of them.
    world.Service<EventSystem>().set_enabled(false);
    Queue(PointerEvent::Type::Down, kButtonX, kButtonY);
    Frame();
    Queue(PointerEvent::Type::Up, kButtonX, kButtonY);
    Frame();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(clicks, 0);
}

TEST_F(Pointer, AListenerThatDestroysItsButtonIsSafe) {
    // Runs after the counting listener from the set-up, in the middle of the click. The object
    // must last through the up, click and exit messages of this frame, so it is destroyed at the
    // end of it.
    button->onClick.AddListener([this] { world.Destroy(buttonImage->gameObject()); });
    Queue(PointerEvent::Type::Down, kButtonX, kButtonY);
    Frame();
    Queue(PointerEvent::Type::Up, kButtonX, kButtonY);
    Frame();
    EXPECT_EQ(clicks, 1);
    // The button is gone at the end of that frame: the panel behind it takes the next press.
    Queue(PointerEvent::Type::Down, kButtonX, kButtonY);
    Frame();
    // The panel can take the press because its Recorder handles the down message.
    EXPECT_EQ(world.Service<EventSystem>().pointer().pointerPress.Get(), &panel->gameObject());
    EXPECT_EQ(clicks, 1);
}

}  // namespace
