// The hand on a loaded run: steering from touch movement and the road's borders, the finish's
// steering stop, the recoil ramp, its own pickups and loose frimbles, the coin tag and its popup.
#include <gtest/gtest.h>

#include "engine/scene/Layers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/game/run/RunFixture.h"

using namespace frimble;
using namespace frimble::runtest;
using engine::Vector2;
using engine::Vector3;

namespace {

class HandTest : public RunFixture {
protected:
    const Vector3& Velocity() { return TheHand().CachedRigidbody()->velocity(); }
    void PlaceHandAtX(float x) {
        engine::Transform& t = TheHand().CachedTransform();
        t.set_position({x, t.position().y, t.position().z});
    }
    GetRewardCoinTrigger& HandPopup() { return *TheHand().gameObject().GetComponent<GetRewardCoinTrigger>(); }
};

struct SteerCase {
    const char* name;
    float startX;
    bool touch;
    float pixels;  // moved by touch 0 in the frame
    float vx;
    float minX, maxX;  // where the hand is after that frame
};

void PrintTo(const SteerCase& c, std::ostream* out) {
    *out << c.name;
}

class SteeringTest : public HandTest, public ::testing::WithParamInterface<SteerCase> {};

TEST_P(SteeringTest, TouchMovementTimesSevenTenthsIsTheSidewaysSpeedInsideTheBorders) {
    const SteerCase c = GetParam();
    ASSERT_TRUE(run->StartRun());
    if (c.touch) {
        run->TouchDown({270, 300});
        run->Step();
    }
    PlaceHandAtX(c.startX);
    if (c.touch)
        run->TouchMove({270 + c.pixels, 300});
    run->Step();
    EXPECT_NEAR(Velocity().x, c.vx, 1e-4f);
    EXPECT_NEAR(Velocity().z, 9.0f, 1e-4f);
    EXPECT_GE(HandPosition().x, c.minX - 1e-5f);
    EXPECT_LE(HandPosition().x, c.maxX + 1e-5f);
}

// A frame of 40 ms moves the hand by at most 7 * 0.04 = 0.28 sideways.
INSTANTIATE_TEST_SUITE_P(
    Cases, SteeringTest,
    ::testing::Values(SteerCase{"TenPixelsRight", 0, true, 10, 7, 0, 0.28f},
                      SteerCase{"TenPixelsLeft", 0, true, -10, -7, -0.28f, 0},
                      SteerCase{"NoTouch", 1, false, 0, 0, 1, 1},
                      SteerCase{"TouchHeldStill", 1, true, 0, 0, 1, 1},
                      SteerCase{"PastTheRightBorderPushingOut", 2.8f, true, 10, 0, 2.7f, 2.7f},
                      SteerCase{"PastTheRightBorderPushingBack", 2.8f, true, -10, -7, 2.7f - 0.28f, 2.7f},
                      SteerCase{"PastTheLeftBorderPushingOut", -2.8f, true, -10, 0, -2.7f, -2.7f},
                      SteerCase{"PastTheLeftBorderPushingBack", -2.8f, true, 10, 7, -2.7f, -2.7f + 0.28f},
                      SteerCase{"OnTheBorderIsNotCorrected", 2.7f, true, 10, 7, 2.7f, 2.7f + 0.28f}),
    [](const ::testing::TestParamInfo<SteerCase>& info) { return info.param.name; });

TEST_F(HandTest, TheHandStandsStillBeforeTheRunStarts) {
    const Vector3 at = HandPosition();
    run->Drag(10, 5);
    EXPECT_EQ(HandPosition(), at);
    EXPECT_EQ(Velocity(), Vector3::Zero());
}

TEST_F(HandTest, AfterTheSteeringStopTouchDoesNothingWhileTheHandRunsOn) {
    ASSERT_TRUE(run->StartRun());
    Control().StopControl();
    run->TouchDown({270, 300});
    run->Step();
    for (int i = 1; i <= 5; ++i) {
        run->TouchMove({270.0f + 20.0f * static_cast<float>(i), 300});
        run->Step();
        EXPECT_EQ(Velocity().x, 0);
        EXPECT_NEAR(Velocity().z, 9.0f, 1e-4f);
    }
    EXPECT_NEAR(HandPosition().x, 0, 1e-5f);
}

TEST_F(HandTest, ASecondTrapHitRestartsTheRecoilRampAtMinusOne) {
    StartWithParts(2);
    Part(1)->Data()->Trigger().Dispatch(MakeOutput(EntityOutputType::Damage, 1));
    EXPECT_FLOAT_EQ(HandState().moveParam, -0.98f);
    run->Step(20);
    EXPECT_NEAR(HandState().moveParam, -0.98f + 20 * 0.02f, 1e-4f);
    EXPECT_LT(Velocity().z, 0);  // running backwards
    Part(0)->Data()->Trigger().Dispatch(MakeOutput(EntityOutputType::Damage, 1));
    EXPECT_FLOAT_EQ(HandState().moveParam, -0.98f);
    for (int frame = 1; frame < 100; ++frame) {
        run->Step();
        ASSERT_NEAR(HandState().moveParam, -0.98f + 0.02f * static_cast<float>(frame), 1e-4f)
            << "frame " << frame;
    }
    run->Step();
    EXPECT_EQ(HandState().moveParam, 1.0f);
    run->Step();
    EXPECT_NEAR(Velocity().z, 9.0f, 1e-4f);
    run->Step(10);
    EXPECT_EQ(HandState().moveParam, 1.0f);
}

// The hand meets a pickup on its own (the part on it is taken off first): only the adding kind
// adds a part, every kind pulses and sounds.
class HandPickupTest : public HandTest, public ::testing::WithParamInterface<int> {};

TEST_P(HandPickupTest, OnlyAPickupOfKindOneAddsAPart) {
    const int kind = GetParam();
    engine::GameObject& pickup = run->AddPickup(5, 0, kind);
    Control().RemoveFrimble(Part(0));
    ASSERT_TRUE(run->StartRun());
    ASSERT_TRUE(run->StepUntil([&] { return HandPosition().z > 7; }, 100));
    run->Step(3);
    SettleSounds();
    EXPECT_EQ(Pulses(), 1);
    EXPECT_EQ(sounds, std::vector<std::string>{"pickup"});
    EXPECT_EQ(pickup.activeSelf(), kind != 1);
    EXPECT_EQ(Control().Count(), kind == 1 ? 1 : 0);
    EXPECT_EQ(HandPopup().collectionCoin, kind == 1 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, HandPickupTest, ::testing::Values(1, 2, 3));

TEST_F(HandTest, ALoosePartTouchedByTheHandOrAChainedPartRejoinsAtTheFront) {
    StartWithParts(3);
    Part(2)->Data()->Trigger().Dispatch(MakeOutput(EntityOutputType::Cream, 1));
    run->Step(3);
    // Parts 1 and 2 leave the chain: 2 loose with its cream, 1 broken.
    Control().DestroyFrimbleAndDoNext(1);
    run->Step(15);
    Frimble* loose = nullptr;
    for (Frimble* part : ShownParts())
        if (part->Info()->isFree)
            loose = part;
    ASSERT_NE(loose, nullptr);
    ASSERT_EQ(loose->GetCoinValue(), 3);

    // A chained part meets it: it takes the next index and a popup of its worth goes over the hand.
    Part(0)->Data()->Trigger().Dispatch(*loose->Data()->Output());
    EXPECT_FALSE(loose->Info()->isFree);
    EXPECT_EQ(loose->Info()->partId, 1);
    EXPECT_EQ(loose->Data()->Output()->OutputType(), EntityOutputType::Frimble);
    ASSERT_EQ(Part(1), loose);
    EXPECT_EQ(HandPopup().collectionCoin, 3);
    run->Step(3);
    EXPECT_NEAR(loose->CachedTransform().position().z, HandPosition().z + 2.23f, 1e-3f);
    EXPECT_EQ(run->CoinSum(), 4);
    EXPECT_EQ(run->CoinTag(), "$4");  // the rejoined part counts on the tag at once

    // Knocked loose again, laid in the hand's way: the hand picks it up itself.
    Control().DestroyFrimbleAndDoNext(0);
    run->Step(15);
    ASSERT_TRUE(loose->Info()->isFree);
    ASSERT_EQ(Control().Count(), 0);
    loose->CachedTransform().set_position(HandPosition() + Vector3{0, 0, 3});
    const int pulses = Pulses();
    ASSERT_TRUE(run->StepUntil([&] { return Control().Count() == 1; }, 30));
    EXPECT_EQ(Part(0), loose);
    EXPECT_EQ(loose->Info()->partId, 0);
    EXPECT_EQ(Pulses(), pulses + 1);
    run->Step();
    EXPECT_NEAR(loose->CachedTransform().position().z, HandPosition().z, 1e-4f);
    SettleSounds();
    EXPECT_EQ(sounds.back(), "pickup");
    EXPECT_EQ(run->CoinTag(), "$3");
}

struct PopupCase {
    int framesApart;
    int second;
};

void PrintTo(const PopupCase& c, std::ostream* out) {
    *out << c.framesApart << " frames apart";
}

class HandPopupTest : public HandTest, public ::testing::WithParamInterface<PopupCase> {};

TEST_P(HandPopupTest, CoinsLessThanASecondApartAddUpInOnePopup) {
    TheHand().PlayAddCoinEffect(1);
    EXPECT_EQ(HandPopup().collectionCoin, 1);
    run->Step(GetParam().framesApart);
    TheHand().PlayAddCoinEffect(1);
    EXPECT_EQ(HandPopup().collectionCoin, GetParam().second);
    run->Step(2);  // the popup takes its payload (a queued event gives nothing back at shutdown)
}

// Frames of 40 ms: 0.8 s and 1.2 s.
INSTANTIATE_TEST_SUITE_P(Gaps, HandPopupTest, ::testing::Values(PopupCase{20, 2}, PopupCase{30, 1}));

// The touch path with a real screen: a touch that begins on the interface does not steer.
class HandOverInterfaceTest : public HandTest, public ::testing::WithParamInterface<bool> {
protected:
    RunOptions Options() const override {
        RunOptions options = HandTest::Options();
        options.window = &window;
        return options;
    }
    mutable uitest::FakeWindow window{540, 960};
};

TEST_P(HandOverInterfaceTest, ATouchBegunOnAnInterfaceButtonDoesNotSteer) {
    const bool onButton = GetParam();
    // A 150 px square button at the screen's centre on the "UI" layer.
    const int ui = engine::Layers::NameToLayer("UI");
    engine::GameObject& canvas = run->World().CreateGameObject("Canvas");
    canvas.set_layer(ui);
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::CanvasScaler>();
    canvas.AddComponent<engine::GraphicRaycaster>();
    engine::GameObject& button = canvas.CreateChild("Button");
    button.set_layer(ui);
    engine::Image& image = button.AddComponent<engine::Image>();
    image.rectTransform()->set_sizeDelta({200, 200});
    image.rectTransform()->set_anchoredPosition({0, 0});
    ASSERT_TRUE(run->StartRun());

    const Vector2 from = onButton ? Vector2{270, 480} : Vector2{270, 200};
    run->TouchDown(from);
    run->Step();
    run->TouchMove(from + Vector2{10, 0});
    run->Step();
    EXPECT_NEAR(Velocity().x, onButton ? 0.0f : 7.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Where, HandOverInterfaceTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "OnTheButton" : "OnTheRoad";
                         });

}  // namespace
