#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/gesture/GestureService.h"
#include "engine/gesture/OnScreenJoystick.h"
#include "engine/gesture/SwipeGestureRecognizer.h"
#include "engine/loop/World.h"

using namespace engine;

namespace {

// A portrait phone screen that reports no events of its own.
class Screen : public IWindowBackend {
public:
    bool IsHeadless() const override { return true; }
    void Poll(double, int64_t, WindowEvents&) override {}
    int Width() const override { return 720; }
    int Height() const override { return 1280; }
    void Present(const RenderFrame&) override {}
    bool ReadPixels(std::vector<uint8_t>&, int&, int&) override { return false; }
    double RealSeconds() const override { return 0; }
};

class GestureTest : public ::testing::Test {
protected:
    GestureTest() : world(&screen) {}

    // One pointer event per frame, window pixels (top-left origin), frames of 1/60 s.
    void Feed(PointerEvent::Type type, float x, float y) {
        world.Service<Input>().Inject({type, {x, y}});
        world.Step(1.0f / 60.0f);
    }
    // A drag from (x0, y0) to (x1, y1) in `moves` frames, then the finger lifts.
    void Drag(float x0, float y0, float x1, float y1, int moves) {
        Feed(PointerEvent::Type::Down, x0, y0);
        for (int i = 1; i <= moves; ++i)
            Feed(PointerEvent::Type::Move, x0 + (x1 - x0) * i / moves, y0 + (y1 - y0) * i / moves);
        Feed(PointerEvent::Type::Up, x1, y1);
        world.Step(1.0f / 60.0f);
    }
    // The relay's set-up: any direction, one touch, 0.2 units.
    SwipeGestureRecognizer& Swipe() {
        swipe.directionThreshold = 0;
        swipe.stateUpdated = [this](GestureRecognizer& g) {
            states.push_back(g.state());
            if (g.state() == GestureState::Ended) {
                auto& s = static_cast<SwipeGestureRecognizer&>(g);
                angles.push_back(std::atan2(-s.distanceY(), s.distanceX()) * 57.29578f);
                distances.push_back({s.distanceX(), s.distanceY()});
            }
        };
        world.Service<GestureService>().AddGesture(swipe);
        return swipe;
    }

    Screen screen;
    World world;
    SwipeGestureRecognizer swipe;
    std::vector<GestureState> states;
    std::vector<float> angles;
    std::vector<Vector2> distances;
};

TEST_F(GestureTest, SwipeIsRecognisedWhenTheTouchLifts) {
    Swipe();
    Drag(100, 600, 300, 600, 4);  // 200 px on a 720 px wide screen: 0.28 units
    ASSERT_EQ(angles.size(), 1u);
    EXPECT_EQ(states.back(), GestureState::Ended);
    EXPECT_NEAR(angles[0], 0.0f, 1e-4f);  // to the right
    EXPECT_FLOAT_EQ(distances[0].x, 200.0f);
    EXPECT_FLOAT_EQ(distances[0].y, 0.0f);
    // A swipe down the screen has a negative distance y and a positive angle.
    Drag(360, 300, 360, 700, 4);
    ASSERT_EQ(angles.size(), 2u);
    EXPECT_FLOAT_EQ(distances[1].y, -400.0f);
    EXPECT_NEAR(angles[1], 90.0f, 1e-3f);
}

TEST_F(GestureTest, ShortSlowOrMiscountedTouchesFail) {
    Swipe();
    Drag(100, 600, 200, 600, 4);  // 100 px: under 0.2 units (144 px)
    EXPECT_TRUE(angles.empty());
    EXPECT_EQ(states.back(), GestureState::Failed);

    swipe.thresholdSeconds = 0.1f;
    Drag(100, 600, 400, 600, 20);  // a third of a second
    EXPECT_TRUE(angles.empty());

    swipe.thresholdSeconds = 0;
    swipe.minimumNumberOfTouches = swipe.maximumNumberOfTouches = 2;
    states.clear();
    Drag(100, 600, 400, 600, 4);
    EXPECT_TRUE(states.empty());
}

TEST_F(GestureTest, EndModesDecideWhenTheSwipeEnds) {
    Swipe().endMode = SwipeEndMode::EndImmediately;
    Feed(PointerEvent::Type::Down, 100, 600);
    Feed(PointerEvent::Type::Move, 200, 600);
    EXPECT_TRUE(angles.empty());
    Feed(PointerEvent::Type::Move, 300, 600);
    EXPECT_EQ(angles.size(), 1u);  // before the finger lifts
    Feed(PointerEvent::Type::Move, 500, 600);
    Feed(PointerEvent::Type::Up, 500, 600);
    EXPECT_EQ(angles.size(), 1u);

    world.Step(1.0f / 60.0f);
    swipe.endMode = SwipeEndMode::EndContinuously;
    Drag(0, 600, 700, 600, 7);  // 100 px a frame: a swipe every second move
    EXPECT_EQ(angles.size(), 4u);

    swipe.endMode = SwipeEndMode::EndWhenTouchEnds;
    states.clear();
    Feed(PointerEvent::Type::Down, 100, 600);
    Feed(PointerEvent::Type::Move, 300, 600);
    Feed(PointerEvent::Type::Move, 320, 600);
    EXPECT_EQ(states, (std::vector<GestureState>{GestureState::Executing, GestureState::Executing}));
    Feed(PointerEvent::Type::Up, 320, 600);
    EXPECT_EQ(states.back(), GestureState::Ended);
}

TEST_F(GestureTest, DestroyedGestureDropsOut) {
    auto owned = std::make_unique<SwipeGestureRecognizer>();
    world.Service<GestureService>().AddGesture(*owned);
    owned.reset();
    Drag(100, 600, 300, 600, 2);
    EXPECT_EQ(world.Service<GestureService>().gestureCount(), 0u);
}

TEST_F(GestureTest, JoystickReportsItsDeflectionWhileHeld) {
    auto& stick = world.CreateGameObject("stick").AddComponent<OnScreenJoystick>();
    stick.area = {0, 0, 360, 640};  // the lower left quarter, in touch pixels
    std::vector<Vector2> reports;
    stick.joystickExecuted = [&](OnScreenJoystick&, Vector2 v) { reports.push_back(v); };
    world.Step(1.0f / 60.0f);

    Feed(PointerEvent::Type::Down, 600, 300);  // upper right: outside
    Feed(PointerEvent::Type::Up, 600, 300);
    EXPECT_TRUE(reports.empty());
    world.Step(1.0f / 60.0f);

    Feed(PointerEvent::Type::Down, 100, 1000);  // touch y 280
    EXPECT_TRUE(stick.executing());
    Feed(PointerEvent::Type::Move, 150, 1000);
    EXPECT_EQ(stick.value(), Vector2(0.5f, 0));
    Feed(PointerEvent::Type::Move, 100, 700);  // 300 px up: clamped to the rim
    EXPECT_EQ(stick.value(), Vector2(0, 1));
    Feed(PointerEvent::Type::Up, 100, 700);
    EXPECT_FALSE(stick.executing());
    EXPECT_EQ(reports.back(), Vector2(0, 0));
    EXPECT_EQ(stick.value(), Vector2(0, 0));
}

}  // namespace
