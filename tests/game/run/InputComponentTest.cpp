#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/scene/Layers.h"
#include "tests/game/run/TouchFixture.h"

using namespace frimble;
using namespace frimble::runtest;
using engine::Vector2;

namespace {

struct Seen {
    Vector2 position, offset;
    bool enter, stay, out, have;
};

Seen Read(const InputComponent& input) {
    return {input.TouchPosition(), input.TouchOffset(), input.TouchEnter(),
            input.TouchStay(),     input.TouchOut(),    input.HaveInput()};
}

void ExpectSeen(const Seen& actual, const Seen& expected, int step) {
    SCOPED_TRACE(::testing::Message() << "step " << step);
    EXPECT_FLOAT_EQ(actual.position.x, expected.position.x);
    EXPECT_FLOAT_EQ(actual.position.y, expected.position.y);
    EXPECT_FLOAT_EQ(actual.offset.x, expected.offset.x);
    EXPECT_FLOAT_EQ(actual.offset.y, expected.offset.y);
    EXPECT_EQ(actual.enter, expected.enter);
    EXPECT_EQ(actual.stay, expected.stay);
    EXPECT_EQ(actual.out, expected.out);
    EXPECT_EQ(actual.have, expected.have);
}

// One frame of a script: an optional event (window pixels), then what the component reads (touch
// pixels, origin bottom left: y = 960 - window y).
struct Step {
    std::optional<Type> type;
    float x, y;
    Seen seen;
};

class InputComponentTest : public TouchFixture {
protected:
    void Run(const std::vector<Step>& script) {
        for (size_t i = 0; i < script.size(); ++i) {
            const Step& step = script[i];
            if (step.type)
                Touch(*step.type, step.x, step.y);
            else
                Frame();
            ExpectSeen(Read(input), step.seen, static_cast<int>(i));
        }
    }
};

constexpr Seen kNothing{{0, 0}, {0, 0}, false, false, false, false};

}  // namespace

TEST_F(InputComponentTest, StatesAndOffsetsFollowTouchZeroFrameByFrame) {
    Run({
        {Type::Down, 100, 500, {{100, 460}, {0, 0}, true, false, false, true}},
        {Type::Move, 130, 520, {{130, 440}, {30, -20}, false, true, false, true}},
        {std::nullopt, 0, 0, {{130, 440}, {0, 0}, false, true, false, true}},  // held still
        {Type::Up, 150, 520, {{150, 440}, {20, 0}, false, false, true, true}},
        {std::nullopt, 0, 0, kNothing},
    });
}

TEST_F(InputComponentTest, ACancelledTouchMovesButRaisesNoFlag) {
    Run({
        {Type::Down, 100, 500, {{100, 460}, {0, 0}, true, false, false, true}},
        {Type::Move, 120, 500, {{120, 460}, {20, 0}, false, true, false, true}},
        {Type::Cancel, 140, 510, {{140, 450}, {20, -10}, false, false, false, false}},
        {std::nullopt, 0, 0, kNothing},
    });
}

// The same button on the "UI" layer and on an ordinary layer: only the first hides the touch.
class InputOverCanvasTest : public InputComponentTest, public ::testing::WithParamInterface<bool> {};

TEST_P(InputOverCanvasTest, ATouchBegunOnTheInterfaceIsHiddenUntilTheNextTouchBegins) {
    const bool onUiLayer = GetParam();
    // 150 px square at the centre of the screen: x and y in 405..555 (either origin).
    MakeButton(onUiLayer ? engine::Layers::NameToLayer("UI") : 0, {0, 0}, 200);
    const Seen began{{270, 480}, {0, 0}, true, false, false, true};
    Run({
        {Type::Down, 270, 480, onUiLayer ? kNothing : began},
        {Type::Move, 330, 480, onUiLayer ? kNothing : Seen{{330, 480}, {60, 0}, false, true, false, true}},
        // Sliding off the button changes nothing: the test is made once, as the touch begins.
        {Type::Move, 450, 480, onUiLayer ? kNothing : Seen{{450, 480}, {120, 0}, false, true, false, true}},
        {Type::Up, 450, 480, onUiLayer ? kNothing : Seen{{450, 480}, {0, 0}, false, false, true, true}},
        {std::nullopt, 0, 0, kNothing},
    });
    EXPECT_EQ(input.clickUI, onUiLayer);

    // The next touch begins on the road and steers, even across the button.
    Run({
        {Type::Down, 100, 480, {{100, 480}, {0, 0}, true, false, false, true}},
        {Type::Move, 270, 480, {{270, 480}, {170, 0}, false, true, false, true}},
        {Type::Up, 270, 480, {{270, 480}, {0, 0}, false, false, true, true}},
    });
    EXPECT_FALSE(input.clickUI);
}

INSTANTIATE_TEST_SUITE_P(Layers, InputOverCanvasTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "UILayer" : "DefaultLayer";
                         });

TEST_F(InputComponentTest, TheInterfaceTestReadsEveryHitNotOnlyTheFrontOne) {
    // An ordinary element drawn over a "UI" one: the touch is still on the interface.
    MakeButton(engine::Layers::NameToLayer("UI"), {0, 0}, 200);
    MakeButton(0, {0, 0}, 200);
    Touch(Type::Down, 270, 480);
    EXPECT_FALSE(input.TouchEnter());
    EXPECT_TRUE(input.clickUI);
    ASSERT_EQ(input.clickObjGroup.size(), 1u);
    EXPECT_EQ(input.clickObjGroup[0].layer, engine::Layers::NameToLayer("UI"));
}

namespace {

// Reads the input in its own update, as the hand does; created before the input component.
class Reader final : public engine::Behaviour {
public:
    void Update() override {
        if (input)
            enters.push_back(input->TouchEnter());
    }
    InputComponent* input = nullptr;
    std::vector<bool> enters;
};

}  // namespace

TEST(InputComponentOrderTest, ReadersSeeThisFramesTouchWhateverTheirCreationOrder) {
    uitest::FakeWindow window(540, 960);
    engine::World world(&window);
    Reader& reader = world.CreateGameObject("Hand").AddComponent<Reader>();
    reader.input = &world.CreateGameObject("Framework").AddComponent<InputComponent>();
    world.Step(1.0f / 60.0f);
    world.Service<engine::Input>().Inject({Type::Down, {10, 10}});
    world.Step(1.0f / 60.0f);
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(reader.enters, (std::vector<bool>{false, true, false}));
}

TEST_F(InputComponentTest, TheMousePathReadsThePrimaryButton) {
    input.set_enabled(false);  // the touch path stays out of the way
    struct MouseStep {
        Type type;
        float x, y;
        Seen seen;
    };
    const MouseStep script[] = {
        {Type::Down, 100, 500, {{100, 460}, {0, 0}, true, true, false, true}},
        {Type::Move, 130, 500, {{130, 460}, {30, 0}, false, true, false, true}},
        {Type::Up, 140, 500, {{130, 460}, {0, 0}, false, false, true, true}},
    };
    int i = 0;
    for (const MouseStep& step : script) {
        Touch(step.type, step.x, step.y);
        input.EditorTouch();
        ExpectSeen(Read(input), step.seen, i++);
    }
}
