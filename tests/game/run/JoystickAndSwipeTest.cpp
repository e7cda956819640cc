#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/gesture/OnScreenJoystick.h"
#include "game/root/RegisterGameShellComponents.h"
#include "game/run/GestureSwipeComponent.h"
#include "game/run/JoystickLogin.h"
#include "tests/game/run/TouchFixture.h"

using namespace frimble;
using namespace frimble::runtest;
using engine::Vector2;
using engine::Vector3;

namespace {

struct Swiped {
    float angle;
    const GestureSwipeComponent* sender;
};

class SwipeTest : public TouchFixture {
protected:
    SwipeTest() {
        events.Subscribe(GestureSwipeEndEventArgs::EventId(),
                         [this](const framework::ObjectRef& sender, const framework::EventArgs& e) {
                             swiped.push_back({static_cast<const GestureSwipeEndEventArgs&>(e).Angle,
                                               sender.As<GestureSwipeComponent>()});
                         });
    }
    GestureSwipeComponent& MakeRelay() {
        auto& relay = world.CreateGameObject("Swipe").AddComponent<GestureSwipeComponent>();
        Frame();  // starts: the recogniser is made and registered
        return relay;
    }
    // Four moves from (x0, y0) to (x1, y1), window pixels; lifts unless told not to.
    void Drag(float x0, float y0, float x1, float y1, bool lift = true) {
        Touch(Type::Down, x0, y0);
        for (int i = 1; i <= 4; ++i)
            Touch(Type::Move, x0 + (x1 - x0) * i / 4, y0 + (y1 - y0) * i / 4);
        if (lift)
            Touch(Type::Up, x1, y1);
        Frame();  // events fired in one frame reach their listeners in the next
    }

    std::vector<Swiped> swiped;
};

class Tap final : public engine::GestureRecognizer {
public:
    void Process(const engine::TouchSample&) override {}
};

}  // namespace

TEST_F(SwipeTest, AFinishedSwipeFiresItsHeading) {
    GestureSwipeComponent& relay = MakeRelay();
    EXPECT_EQ(gesture.swipe.Get(), &relay);

    Drag(100, 500, 300, 500);  // 200 px of a 540 px side: 0.37 units
    ASSERT_EQ(swiped.size(), 1u);
    EXPECT_NEAR(swiped[0].angle, 0.0f, 1e-4f);
    EXPECT_EQ(swiped[0].sender, &relay);

    // Down the screen: the distance in y is negative, the angle positive.
    Drag(270, 300, 270, 700);
    ASSERT_EQ(swiped.size(), 2u);
    EXPECT_NEAR(swiped[1].angle, 90.0f, 1e-3f);
    Drag(300, 500, 100, 300);  // left and up
    ASSERT_EQ(swiped.size(), 3u);
    EXPECT_NEAR(swiped[2].angle, -135.0f, 1e-3f);

    // Too short to be a swipe (50 px: 0.09 units): nothing.
    Drag(100, 500, 150, 500);
    EXPECT_EQ(swiped.size(), 3u);
}

TEST_F(SwipeTest, AReportFromAnotherKindOfGestureClearsTheSwipeAndFiresNothing) {
    GestureSwipeComponent& relay = MakeRelay();
    ASSERT_TRUE(relay.swipe);
    Tap tap;
    relay.SwipeUpdated(tap);
    EXPECT_FALSE(relay.swipe);
    EXPECT_EQ(events.QueuedCount(), 0u);

    // The relay enabled last is the one the gesture component holds.
    GestureSwipeComponent& second = MakeRelay();
    EXPECT_EQ(gesture.swipe.Get(), &second);
}

TEST_F(SwipeTest, TheSceneSetsTheEndModeOfTheRelay) {
    engine::ComponentRegistry registry;
    RegisterGameShellComponents(registry);
    std::string error;
    engine::TemplatePtr tmpl = engine::CompileTemplateText(
        R"({"name": "Swipe", "components": [{"type": "GestureSwipeComponent",
            "fields": {"swipeMode": "EndImmediately", "swipeThresholdSeconds": 1.5, "swipeTouchCount": 1}}]})",
        "Swipe.template", registry, &error);
    ASSERT_TRUE(tmpl) << error;
    ASSERT_TRUE(tmpl->problems().empty()) << tmpl->problems().front();
    engine::GameObject* object = engine::Instantiate(world, *tmpl);
    ASSERT_TRUE(object);
    Frame();
    auto* relay = object->GetComponent<GestureSwipeComponent>();
    ASSERT_TRUE(relay && relay->swipe);
    EXPECT_EQ(relay->swipe->endMode, engine::SwipeEndMode::EndImmediately);
    EXPECT_FLOAT_EQ(relay->swipe->thresholdSeconds, 1.5f);

    // Ended as soon as the distance is covered, with the finger still down.
    Drag(100, 500, 300, 500, false);
    ASSERT_EQ(swiped.size(), 1u);
    EXPECT_NEAR(swiped[0].angle, 0.0f, 1e-4f);
}

namespace {

class JoystickTest : public TouchFixture {
protected:
    JoystickTest() {
        engine::GameObject& login = world.CreateGameObject("Joystick");
        login.AddComponent<JoystickLogin>();
        stick = &login.CreateChild("Stick").AddComponent<engine::OnScreenJoystick>();
        stick->radius = 100;
        Frame();  // the login starts and hands the stick over
    }
    engine::OnScreenJoystick* stick = nullptr;
};

}  // namespace

TEST_F(JoystickTest, TheStickGivesItsValueAndHeadingAndKeepsTheHeadingAtRest) {
    ASSERT_EQ(joystick.joystickScript.Get(), stick);
    struct Case {
        float dx, dy;  // window pixels from the centre: y grows down the screen
        Vector2 value;
        float heading;
    };
    const Case cases[] = {
        {-100, 0, {-1, 0}, -90}, {100, 0, {1, 0}, 90},           {0, 100, {0, -1}, 180},
        {0, -100, {0, 1}, 0},    {-50, -50, {-0.5f, 0.5f}, -45}, {300, 0, {1, 0}, 90},  // held to the rim
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "push " << c.dx << ", " << c.dy);
        Touch(Type::Down, 270, 480);
        EXPECT_TRUE(joystick.IsExecutingState());
        Touch(Type::Move, 270 + c.dx, 480 + c.dy);
        EXPECT_NEAR(joystick.GetJoystickValue().x, c.value.x, 1e-5f);
        EXPECT_NEAR(joystick.GetJoystickValue().y, c.value.y, 1e-5f);
        EXPECT_NEAR(joystick.joystickRotateAngleWithUp, c.heading, 1e-3f);
        EXPECT_FALSE(joystick.IsInDeadZones());

        Touch(Type::Up, 270 + c.dx, 480 + c.dy);
        EXPECT_FALSE(joystick.IsExecutingState());
        EXPECT_TRUE(joystick.IsInDeadZones());
        EXPECT_NEAR(joystick.joystickRotateAngleWithUp, c.heading, 1e-3f);
        Frame();
    }
}

TEST_F(JoystickTest, TheHeadingTurnsThePlayerAboutTheVerticalAxis) {
    Touch(Type::Down, 270, 480);
    Touch(Type::Move, 370, 480);  // right: 90 degrees
    const Vector3 world = joystick.GetPlayerLookOfWorld() * Vector3::Forward();
    EXPECT_NEAR(world.x, 1, 1e-5f);
    EXPECT_NEAR(world.z, 0, 1e-5f);
    // Relative to a camera looking right and down: its flat forward is right, so the player faces back.
    const Vector3 camera = joystick.GetPlayerLookOfCamera({1, -0.5f, 0}) * Vector3::Forward();
    EXPECT_NEAR(camera.x, 0, 1e-5f);
    EXPECT_NEAR(camera.y, 0, 1e-5f);
    EXPECT_NEAR(camera.z, -1, 1e-5f);
}

TEST_F(JoystickTest, ALoginWithoutAJoystickIsReportedAndKeepsNothing) {
    joystick.joystickScript.Reset();
    engine::Log::Capture log;
    world.CreateGameObject("Empty").AddComponent<JoystickLogin>();
    Frame();
    EXPECT_FALSE(joystick.joystickScript);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no joystick"));
}
