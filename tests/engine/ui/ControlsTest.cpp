/*
 * Drives a slider, a toggle, a grid, world texts and the listener list behind control events, and
 * checks both their values and what they do to rects and to the frame. Pointer input is queued in
 * window pixels and takes effect in the next Frame(), while values set from code can be checked at
 * once. Listeners collect what they are told in a vector, which shows that a change was reported
 * once, in order, or kept quiet.
 */
#include <gtest/gtest.h>

#include "engine/render/RenderFrameBuilder.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/WorldText.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;

namespace {

class Controls : public uitest::UiFixture {
protected:
    void SetUp() override { canvas = &MakeCanvas("canvas"); }
    // Press and release go into separate frames, so the control passes through its pressed state
    // as with a real finger.
    void Tap(float x, float y) {
        Queue(PointerEvent::Type::Down, x, y);
        Frame();
        Queue(PointerEvent::Type::Up, x, y);
        Frame();
    }
    Canvas* canvas = nullptr;
};

TEST_F(Controls, ASliderFollowsTheFingerAndStretchesItsFill) {
    // 400 wide, centred: x 160..560 on screen.
    Image& background = MakeImage(canvas->gameObject(), "slider", {0, 0}, {400, 40});
    Slider& slider = background.gameObject().AddComponent<Slider>();
    GameObject& area = background.gameObject().CreateChild("fill area");
    area.AddComponent<RectTransform>().SetFullStretch();
    Image& fill = MakeImage(area, "fill", {0, 0}, {0, 0});
    fill.rectTransform()->SetFullStretch();
    // The slider shows its value by moving the fill's right anchor, so the fill must be stretched
    // in an area as wide as the slider for its width to match.
    slider.set_fillRect(fill.rectTransform());
    std::vector<float> seen;
    slider.onValueChanged.AddListener([&](float v) { seen.push_back(v); });

    // A value set from code reaches the listeners as well. A quarter of the 400 wide area gives a
    // fill of 100.
    slider.set_value(0.25f);
    EXPECT_FLOAT_EQ(fill.rectTransform()->anchorMax().x, 0.25f);
    EXPECT_FLOAT_EQ(fill.rectTransform()->width(), 100);

    // The value is the distance along the slider: (460 - 160) / 400 = 0.75, and for 462 below 302
    // / 400 = 0.755.
    Queue(PointerEvent::Type::Down, 460, 640);  // three quarters along
    Frame();
    EXPECT_FLOAT_EQ(slider.value(), 0.75f);
    Queue(PointerEvent::Type::Move, 462, 640);  // drags at once, no threshold
    Frame();
    EXPECT_FLOAT_EQ(slider.value(), 0.755f);
    // Far past the right end at 560, so the value stops at 1. The move and the release arrive in
    // one frame and report that value once.
    Queue(PointerEvent::Type::Move, 900, 640);
    Queue(PointerEvent::Type::Up, 900, 640);
    Frame();
    EXPECT_FLOAT_EQ(slider.value(), 1.0f);
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.75f, 0.755f, 1.0f}));

    slider.set_minValue(0);
    slider.set_maxValue(10);
    slider.set_wholeNumbers(true);
    // Whole numbers round 3.4 to 3, which is 0.3 of the range 0 to 10.
    slider.set_value(3.4f);
    EXPECT_FLOAT_EQ(slider.value(), 3);
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.3f);
    // The value changes but the listener still has 3 as its last entry.
    slider.SetValueWithoutNotify(7);
    EXPECT_FLOAT_EQ(seen.back(), 3);
    slider.set_interactable(false);
    // A tenth of the way along would give 1 if the slider still took input.
    Tap(160 + 40, 640);
    EXPECT_FLOAT_EQ(slider.value(), 7);
}

TEST_F(Controls, AToggleFlipsOnClickAndShowsItsCheckMark) {
    Image& box = MakeImage(canvas->gameObject(), "toggle", {0, 0}, {80, 80});
    Image& check = MakeImage(box.gameObject(), "check", {0, 0}, {60, 60});
    // Keeps the check mark, which lies over the box, from being what the pointer hits.
    check.raycastTarget = false;
    Toggle& toggle = box.gameObject().AddComponent<Toggle>();
    toggle.set_graphic(&check);
    std::vector<bool> seen;
    toggle.onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    EXPECT_TRUE(toggle.isOn());
    Tap(360, 640);
    EXPECT_FALSE(toggle.isOn());
    EXPECT_FALSE(check.enabled());
    Tap(360, 640);
    EXPECT_TRUE(check.enabled());
    // Leaves no third entry in seen, unlike the two taps.
    toggle.SetIsOnWithoutNotify(false);
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

// Places start at the padded top left corner: x 40 + 5 = 45 and top 1040 - 20 = 1020. A column
// step is 200 + 10, so the first row stands at 45, 255 and 465. The inactive second child takes no
// place, which puts the fifth child first in the second row.
TEST_F(Controls, AGridPlacesActiveChildrenRowByRow) {
    GameObject& gridObject = canvas->gameObject().CreateChild("grid");
    GridLayoutGroup& grid = gridObject.AddComponent<GridLayoutGroup>();
    RectTransform& gridRect = *grid.rectTransform();
    gridRect.set_sizeDelta({640, 800});  // x 40..680, y 240..1040
    grid.cellSize = {200, 226.3f};
    grid.spacing = {10, 5};
    grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 3;
    grid.padding.left = 5;
    grid.padding.top = 20;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) {
        cells.push_back(&gridObject.CreateChild("cell").AddComponent<RectTransform>());
        if (i == 1)
            cells.back()->gameObject().SetActive(false);  // skipped, the rest close up
    }
    Frame();
    // A canvas rect has y running upwards from its bottom edge, so the top is y plus height.
    auto top = [](RectTransform* r) { return r->canvasRect().y + r->canvasRect().height; };
    EXPECT_NEAR(cells[0]->canvasRect().x, 45, 1e-3f);
    EXPECT_NEAR(top(cells[0]), 1020, 1e-3f);
    EXPECT_NEAR(cells[2]->canvasRect().x, 255, 1e-3f);
    EXPECT_NEAR(cells[3]->canvasRect().x, 465, 1e-3f);
    EXPECT_NEAR(cells[4]->canvasRect().x, 45, 1e-3f);
    EXPECT_NEAR(top(cells[4]), 1020 - 226.3f - 5, 1e-3f);
    EXPECT_EQ(cells[4]->sizeDelta(), grid.cellSize);

    int columns = 0, rows = 0;
    grid.constraint = GridLayoutGroup::Constraint::Flexible;
    // Flexible fits as many columns as the padded width holds: (635 + 10) / (200 + 10) is just
    // over 3, so 3 columns, and 7 cells then need 3 rows.
    grid.GridSize(7, {640, 800}, columns, rows);
    EXPECT_EQ(columns, 3);
    EXPECT_EQ(rows, 3);
    grid.childAlignment = TextAlign::UpperCenter;  // 3 x 200 + 2 x 10 = 620 of 635: 7.5 each side
    // Lays out at once, without waiting for a frame. The first cell moves to 40 + 5 + 7.5 = 52.5.
    grid.SetLayout();
    EXPECT_NEAR(cells[0]->canvasRect().x, 52.5f, 1e-3f);
}

TEST_F(Controls, WorldTextsGoIntoTheFrameFacingTheCamera) {
    GameObject& tag = world.CreateGameObject("coin tag");
    tag.set_layer(3);
    tag.transform().set_position({1, 2, 3});
    WorldText& text = tag.AddComponent<WorldText>();
    text.text = "$12";
    text.color = {1, 0.8f, 0, 1};
    text.set_alpha(0.5f);
    text.size = 0.6f;
    GameObject& hidden = world.CreateGameObject("hidden");
    hidden.AddComponent<WorldText>().text = "never";
    hidden.SetActive(false);
    Frame();
    ASSERT_EQ(frame().worldTexts.size(), 1u);
    const WorldTextItem& item = frame().worldTexts[0];
    EXPECT_EQ(item.text, "$12");
    EXPECT_FLOAT_EQ(item.color.a, 0.5f);
    EXPECT_FLOAT_EQ(item.size, 0.6f);
    EXPECT_TRUE(item.billboard);
    EXPECT_EQ(item.layer, 3);
    // The fourth row of the matrix holds the position, so this is the y of 2 set above.
    EXPECT_FLOAT_EQ(item.world.m[3][1], 2);
    // A fully transparent text is left out of the frame rather than passed on with alpha 0.
    text.set_alpha(0);
    Frame();
    EXPECT_TRUE(frame().worldTexts.empty());
    // A frame that gathers no 3D scene gathers no world texts either.
    text.set_alpha(1);
    world.Service<RenderFrameBuilder>().set_sceneEnabled(false);
    Frame();
    EXPECT_TRUE(frame().worldTexts.empty());
    world.Service<RenderFrameBuilder>().set_sceneEnabled(true);
    Frame();
    EXPECT_EQ(frame().worldTexts.size(), 1u);
}

TEST(UiEvent, ListenersChangedWhileInvokingTakeEffectNextTime) {
    UiEvent<int> event;
    std::vector<int> calls;
    int self = 0;
    // The listener needs its own id to remove itself, but the id exists only once AddListener
    // returns. Capturing self by reference lets it read the id when it runs.
    self = event.AddListener([&](int v) {
        calls.push_back(v);
        event.RemoveListener(self);
        event.AddListener([&](int w) { calls.push_back(100 + w); });
    });
    // The listener added during this call stays silent until the next one, where 100 + 2 gives 102
    // and the removed one adds nothing.
    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<int>{1}));
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<int>{1, 102}));
    event.RemoveAllListeners();
    event.Invoke(3);
    EXPECT_EQ(event.listenerCount(), 0);
}

}  // namespace
