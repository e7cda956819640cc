// A canvas lays out again only when something it read changed, and then in the frame of the
// change: whatever changed, the frame looks exactly as a layout from scratch would draw it, and a
// still canvas is not laid out again.
#include <gtest/gtest.h>

#include <functional>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasLayoutVersion.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;

namespace {

// Builds one scene holding several things a layout depends on: nested rects, a text, a grid, a
// clipped list and a nested canvas under a group. A test changes something, draws a frame and
// compares Drawn() with the same scene after a forced layout, while layouts() tells whether a
// layout ran in between.
class CanvasLayoutChanges : public uitest::UiFixture {
protected:
    CanvasLayoutChanges() {
        canvas = &MakeCanvas("canvas");
        GameObject& root = canvas->gameObject();
        panel = &MakeImage(root, "panel", {-100, 200}, {300, 200});
        badge = &MakeImage(panel->gameObject(), "badge", {40, 20}, {50, 50});
        label = &panel->gameObject().CreateChild("label").AddComponent<Text>();
        label->text = "Level 3";
        label->rectTransform()->set_sizeDelta({200, 40});

        GameObject& gridObject = root.CreateChild("grid");
        grid = &gridObject.AddComponent<GridLayoutGroup>();
        grid->cellSize = {80, 60};
        grid->rectTransform()->set_sizeDelta({300, 200});
        grid->rectTransform()->set_anchoredPosition({150, -300});
        // The 10 x 10 size does not last: when the grid lays out its children it writes cellSize
        // over their own size.
        for (int i = 0; i < 4; ++i)
            cells.push_back(&MakeImage(gridObject, "cell " + std::to_string(i), {0, 0}, {10, 10}));

        // A plain object (no rect) holding a clipped list, as a scrolling view is built.
        holder = &root.CreateChild("holder");
        GameObject& viewport = holder->CreateChild("viewport");
        viewport.AddComponent<RectMask2D>();
        viewport.GetComponent<RectTransform>()->set_sizeDelta({200, 100});
        viewport.GetComponent<RectTransform>()->set_anchoredPosition({0, -500});
        // The row reaches 40 + 30 = 70 above the viewport's centre and the viewport ends at 50, so
        // the mask has 20 units to cut off and a wrong clip shows in the quad's corners.
        row = &MakeImage(viewport, "row", {0, 40}, {180, 60});

        GameObject& popupObject = root.CreateChild("popup");
        popup = &popupObject.AddComponent<Canvas>();
        // With its own order the popup sorts apart from the root canvas, so its button lies above
        // the cover although the cover comes later in the hierarchy.
        popup->overrideSorting = true;
        popup->sortingOrder = 5;
        group = &popupObject.AddComponent<CanvasGroup>();
        popupObject.GetComponent<RectTransform>()->SetFullStretch();
        Image& buttonImage = MakeImage(popupObject, "button", {0, 0}, {200, 80});
        button = &buttonImage.gameObject().AddComponent<Button>();
        // Shares the centre of the screen with the button, so a raycast there that passes the
        // button has something else to hit.
        cover = &MakeImage(root, "cover", {0, 0}, {100, 100});
        // The first layout is spent here. The tests then start from a settled canvas and a filled
        // frame, and a rise in layouts() comes from what they do themselves.
        Frame();
    }

    // Compare it with an earlier reading, not with a fixed number, since the set-up has already
    // drawn a frame.
    uint64_t layouts() { return world.Service<CanvasSystem>().layoutCount(); }

    // Everything the frame's canvas part holds, exactly.
    std::string Drawn() {
        std::ostringstream s;
        // Nine significant digits tell any two floats apart. The default six could print two
        // slightly different positions alike and hide a stale layout.
        s << std::setprecision(9);
        for (const UiDrawItem& item : frame().ui) {
            if (item.kind == UiDrawItem::Kind::Text) {
                const UiText& t = item.text;
                s << "text '" << t.text << "' " << t.rect.x << ',' << t.rect.y << ' ' << t.rect.width << 'x'
                  << t.rect.height << " size " << t.fontSize << " clip " << t.clipped << '\n';
                continue;
            }
            const UiQuad& q = item.quad;
            s << "quad";
            for (int i = 0; i < 4; ++i)
                s << ' ' << q.corners[i].x << ',' << q.corners[i].y << '/' << q.uvs[i].x << ',' << q.uvs[i].y;
            s << " colour " << q.color.r << ',' << q.color.g << ',' << q.color.b << ',' << q.color.a << '\n';
        }
        return s.str();
    }

    // The frame as a layout from scratch draws it now.
    std::string DrawnAfterFullLayout() {
        // The bump puts the standing layout out of date, so the next frame must lay out again even
        // though nothing in the scene changed. This draws over the current frame, so a caller that
        // still needs the old picture has to save it first.
        CanvasLayoutVersion::Bump();
        Frame();
        return Drawn();
    }

    Canvas* canvas = nullptr;
    Image* panel = nullptr;
    Image* badge = nullptr;
    Text* label = nullptr;
    GridLayoutGroup* grid = nullptr;
    std::vector<Image*> cells;
    GameObject* holder = nullptr;
    Image* row = nullptr;
    Canvas* popup = nullptr;
    CanvasGroup* group = nullptr;
    Button* button = nullptr;
    Image* cover = nullptr;
};

TEST_F(CanvasLayoutChanges, EachKindOfChangeShowsInTheFrameItIsMadeIn) {
    struct Change {
        const char* what;
        std::function<void()> make;
        bool laysOut;  // false: drawing reads it as it stands, no layout needed
    };
    // The changes run in this order on one scene and add up, so some depend on earlier ones:
    // activating follows deactivating, and the popup's order changes while it still overrides
    // sorting, because without the override the order would not affect drawing. A new entry must
    // alter the picture as the entries before it left it.
    const std::vector<Change> changes = {
        {"anchors",
         [&] {
             badge->rectTransform()->set_anchorMin({0, 0});
         },
         true},
        {"size",
         [&] {
             panel->rectTransform()->set_sizeDelta({320, 180});
         },
         true},
        {"pivot",
         [&] {
             badge->rectTransform()->set_pivot({0, 1});
         },
         true},
        {"anchored position",
         [&] {
             panel->rectTransform()->set_anchoredPosition({-90, 210});
         },
         true},
        {"stretched", [&] { label->rectTransform()->SetFullStretch(); }, true},
        {"transform moved as a tween does",
         [&] {
             badge->transform().set_localPosition({7, 9, 0});
         },
         true},
        {"deactivated", [&] { badge->gameObject().SetActive(false); }, true},
        {"activated", [&] { badge->gameObject().SetActive(true); }, true},
        {"reparented", [&] { badge->transform().SetParent(&cover->transform(), false); }, true},
        {"moved among siblings", [&] { cover->transform().SetSiblingIndex(0); }, true},
        {"graphic disabled", [&] { panel->set_enabled(false); }, true},
        {"graphic enabled", [&] { panel->set_enabled(true); }, true},
        {"graphic added",
         [&] {
             MakeImage(panel->gameObject(), "new", {-60, 0}, {30, 30});
         },
         true},
        {"object destroyed",
         [&] {
             // Destroying takes effect when a frame ends, so the frame inside this step still has
             // the cell and the loop's own frame is the first without it. The pointer in cells is
             // dead from then on, and no later change uses it.
             world.Destroy(cells[3]->gameObject());
             Frame();  // gone at the end of this frame
         },
         true},
        {"screen size", [&] { window.Resize(800, 1280); }, true},
        {"scaler setting",
         [&] {
             // The window is 800 x 1280 by now, so both ratios are 2 (800 / 400 and 1280 / 640)
             // and the result does not hinge on how width and height are matched.
             canvas->gameObject().GetComponent<CanvasScaler>()->referenceResolution = {400, 640};
         },
         true},
        {"grid cell size",
         [&] {
             grid->cellSize = {90, 50};
         },
         true},
        {"grid constraint",
         [&] {
             grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
             grid->constraintCount = 1;
         },
         true},
        {"grid padding", [&] { grid->padding.left = 12; }, true},
        {"group alpha", [&] { group->set_alpha(0.5f); }, true},
        {"group interactable", [&] { group->interactable = false; }, true},
        {"nested canvas order", [&] { popup->sortingOrder = -5; }, true},
        {"nested canvas override", [&] { popup->overrideSorting = false; }, true},
        {"mask's plain parent scaled",
         [&] {
             holder->transform().set_localScale({0.5f, 0.5f, 1});
         },
         true},
        {"control colours",
         [&] {
             // This shows because the group was made non-interactable above, which puts the button
             // in its disabled state. Before that step the colour would change nothing on screen.
             button->colors.disabledColor = {1, 0, 0, 1};
         },
         false},
        {"graphic colour",
         [&] {
             cover->color = {0, 1, 0, 1};
         },
         false},
        {"text", [&] { label->text = "Level 4"; }, false},
        {"text size", [&] { label->fontSize = 20; }, false},
        {"image fill",
         [&] {
             row->type = Image::Type::Filled;
             row->fillMethod = Image::FillMethod::Horizontal;
             row->set_fillAmount(0.5f);
         },
         false},
    };
    std::string shown = Drawn();
    for (const Change& change : changes) {
        // Read before make(), because a change may draw a frame of its own, as the destroyed
        // object does, and the layout may happen there.
        const uint64_t before = layouts();
        change.make();
        Frame();
        const std::string drawn = Drawn();
        // Without this check a change that has no visible effect would pass the comparison below
        // and prove nothing.
        EXPECT_NE(drawn, shown) << change.what << " changed nothing on screen";
        // When laysOut is false the count is left unchecked: the picture must be right, whether or
        // not a layout ran.
        if (change.laysOut) {
            EXPECT_GT(layouts(), before) << change.what;
        }
        // The picture was stored and the count checked before this call, since the forced layout
        // replaces the frame and adds to the count.
        EXPECT_EQ(drawn, DrawnAfterFullLayout()) << change.what;
        // The forced layout drew the same picture, so this one serves as the starting point for
        // the next change.
        shown = drawn;
    }
}

// Pointer input alone must not cost a layout. The position (50, 50) is clear of the panel, whose
// left edge is at 360 - 100 - 150 = 110.
TEST_F(CanvasLayoutChanges, AStillCanvasIsNotLaidOutAgain) {
    const uint64_t before = layouts();
    const std::string shown = Drawn();
    // A finger held and moving over an empty spot raycasts every frame.
    Queue(PointerEvent::Type::Down, 50, 50);
    // The first frame delivers the press, and each later one the move queued at the end of the
    // round before it.
    for (int i = 0; i < 5; ++i) {
        Frame();
        Queue(PointerEvent::Type::Move, 50.0f + static_cast<float>(i), 50);
    }
    // Delivers the last move, to x = 54, which would otherwise still be waiting in the queue.
    Frame();
    EXPECT_EQ(layouts(), before);
    EXPECT_EQ(Drawn(), shown);
}

// The pressed tint is picked up while drawing, like the changes marked laysOut false above, so the
// state changes and the layout count does not.
TEST_F(CanvasLayoutChanges, AControlTintsWithThePointerWithoutANewLayout) {
    const uint64_t before = layouts();
    // The button sits at the centre of the 720 x 1280 screen.
    Queue(PointerEvent::Type::Down, 360, 640);
    Frame();
    EXPECT_EQ(button->currentSelectionState(), SelectionState::Pressed);
    EXPECT_EQ(layouts(), before);
    EXPECT_EQ(Drawn(), DrawnAfterFullLayout());
}

// Covers two promises: a root canvas keeps its place on the screen under a moving parent, and it
// does not rewrite its Transform when nothing moved.
TEST_F(CanvasLayoutChanges, ARootCanvasStaysOnTheScreenWhateverMovesItAndStillWritesNothing) {
    // A canvas of its own, with nothing on it that would lay it out again by itself.
    Canvas& lone = MakeCanvas("lone", 9);
    MakeImage(lone.gameObject(), "marker", {100, 100}, {40, 40});
    GameObject& holderRoot = world.CreateGameObject("holder root");
    holderRoot.transform().set_localPosition({30, -20, 5});
    lone.transform().SetParent(&holderRoot.transform());
    // Lets the canvas settle under its new parent, so that the change count read below does not
    // include that correction.
    Frame();
    const std::string shown = Drawn();
    // An unchanged count after one more frame proves that the canvas wrote nothing. Rewriting the
    // same pose each frame would make it look changed to whoever watches the count.
    const uint32_t poses = lone.transform().changeCount();
    Frame();
    EXPECT_EQ(lone.transform().changeCount(), poses);
    // Here the parent alone moves, so the canvas has to notice a change above it in the hierarchy.
    holderRoot.transform().set_localPosition({-40, 60, 0});
    Frame();
    EXPECT_EQ(Drawn(), shown);
    // Whatever moves the canvas's own Transform, the canvas puts it back on the screen.
    lone.transform().set_localScale({2, 2, 2});
    lone.transform().set_localPosition({1, 2, 3});
    Frame();
    EXPECT_EQ(Drawn(), shown);
    EXPECT_EQ(Drawn(), DrawnAfterFullLayout());
}

// No frame is drawn between a flag and its raycast, so the flags must be read at the time of the
// cast and not from what the last frame stored.
TEST_F(CanvasLayoutChanges, RaycastsFollowTargetAndGroupFlagsAtOnce) {
    EventSystem& events = world.Service<EventSystem>();
    std::vector<RaycastResult> hits;
    // Names the topmost hit, or gives an empty string when nothing was hit. Since 640 is half of
    // 1280, the point is the centre whichever way y runs.
    auto top = [&] {
        events.RaycastAll({360, 640}, hits);
        return hits.empty() ? std::string() : hits.front().gameObject->name();
    };
    EXPECT_EQ(top(), "button");
    button->targetGraphic()->raycastTarget = false;
    EXPECT_EQ(top(), "cover");
    // Put back before the group's flag is tried, so that the next miss can be due to the group
    // alone.
    button->targetGraphic()->raycastTarget = true;
    group->blocksRaycasts = false;
    EXPECT_EQ(top(), "cover");
    group->blocksRaycasts = true;
    EXPECT_EQ(top(), "button");
}

}  // namespace
