/*
 * Drives a scroll list over rows 226.3 tall in a 500 tall viewport, and checks which cells have
 * views, how views are reused, and how dragging and clipping behave. The list asks the Rows source
 * for each cell it needs; Rows asks the list for a view of the right template, and the list takes
 * a parked one or has the template create it. Counters in Rows and RowView record this traffic.
 * ReloadData() has to run before the list shows any cells, so the tests begin there.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;

namespace {

// Counts refresh calls and remembers which row it was last given; -1 means that it has not been
// given one.
class RowView : public CellView {
public:
    void RefreshCellView() override { ++refreshed; }
    int refreshed = 0;
    int shownData = -1;
};

// Rows of the skin shop's height; even and odd rows come from two templates.
class Rows : public IScrollListDataSource {
public:
    int GetNumberOfCells(ScrollList&) override { return count; }
    float GetCellViewSize(ScrollList&, int) override { return 226.3f; }
    CellView* GetCellView(ScrollList& list, int dataIndex, int) override {
        ++requests;
        // Parity picks the template, and the list decides between a recycled view and a new one.
        // The cast relies on both templates adding a RowView.
        auto* view = static_cast<RowView*>(list.GetCellView(dataIndex % 2 == 0 ? even : odd));
        if (view)
            view->shownData = dataIndex;
        return view;
    }
    CellViewTemplate Template(const char* id) {
        // The factory runs just when no parked view fits, so created counts real constructions and
        // not reuse. It captures this, so the Rows object has to stay at its address for as long
        // as the list may call it.
        return {id, [this, id](GameObject& parent) -> GameObject& {
                    ++created;
                    GameObject& go = parent.CreateChild(id);
                    go.AddComponent<Image>();
                    go.AddComponent<RowView>();
                    return go;
                }};
    }
    int count = 20;
    int requests = 0;
    int created = 0;
    CellViewTemplate even = Template("even");
    CellViewTemplate odd = Template("odd");
};

class Scrolling : public uitest::UiFixture {
protected:
    void SetUp() override {
        Canvas& canvas = MakeCanvas("canvas");
        // At the default window size one canvas unit is one pixel, so drag distances and scroll
        // positions can be compared directly.
        Image& viewport = MakeImage(canvas.gameObject(), "list", {0, 0}, {600, 500});
        list = &viewport.gameObject().AddComponent<ScrollList>();
        list->set_dataSource(&rows);
    }
    // Asks for each index in turn and, on the way, checks that the view in use shows that row and
    // came from the template of its parity. A wrongly reused view thus fails in whichever test
    // calls this.
    std::vector<int> Visible() const {
        std::vector<int> out;
        for (int i = 0; i < rows.count; ++i)
            if (CellView* v = list->GetVisibleCellView(i)) {
                EXPECT_EQ(static_cast<RowView*>(v)->shownData, i);
                EXPECT_EQ(v->gameObject().name(), i % 2 == 0 ? "even" : "odd");
                out.push_back(i);
            }
        return out;
    }
    Rows rows;
    ScrollList* list = nullptr;
};

TEST_F(Scrolling, ViewsAreMadeOnlyForCellsInViewAndRecycledAsTheyLeave) {
    list->ReloadData();
    EXPECT_EQ(Visible(), (std::vector<int>{0, 1, 2}));  // 500 tall: rows at 0, 226.3, 452.6
    EXPECT_EQ(rows.created, 3);
    EXPECT_FLOAT_EQ(list->contentHeight(), 20 * 226.3f);
    EXPECT_FLOAT_EQ(list->GetVisibleCellView(2)->rectTransform()->anchoredPosition().y, -452.6f);

    // The view now spans 1131.5..1631.5 and row 7 starts at 1584.1, so three rows show.
    list->SetScrollPosition(5 * 226.3f);
    // Rows 0-2 were even, odd, even; 5-7 are odd, even, odd: a view serves its own template only.
    EXPECT_EQ(Visible(), (std::vector<int>{5, 6, 7}));
    // Two even views and one odd were free, and two odd and one even are needed: one new odd view
    // is made and one even view stays parked.
    EXPECT_EQ(rows.created, 4);
    EXPECT_EQ(list->recycledCellCount(), 1);
    EXPECT_FLOAT_EQ(list->content().anchoredPosition().y, 5 * 226.3f);

    // The span moves to 1351.5..1851.5. Row 5 ends at 1357.8 and row 8 starts at 1810.4, so four
    // rows show at once, the largest number needed here.
    list->ScrollBy(220);  // a sliver of row 5 and of row 8 in view
    EXPECT_EQ(Visible(), (std::vector<int>{5, 6, 7, 8}));
    EXPECT_EQ(rows.created, 4);  // row 8 takes the parked even view
    EXPECT_EQ(list->recycledCellCount(), 0);

    // Scrolling through the whole list in small steps never needs more views than fit in view.
    list->SetScrollPosition(0);
    // The steps add up to 5000, more than the 4026 that can be scrolled, so this also checks that
    // the position stops at the end.
    for (int step = 0; step < 200; ++step)
        list->ScrollBy(25);
    EXPECT_FLOAT_EQ(list->scrollPosition(), list->scrollSize());
    EXPECT_FLOAT_EQ(list->scrollSize(), 20 * 226.3f - 500);
    EXPECT_EQ(Visible(), (std::vector<int>{17, 18, 19}));
    EXPECT_EQ(rows.created, 4);
    EXPECT_GE(rows.requests, 20);

    // The recycled views are parked inactive under the content.
    EXPECT_EQ(list->activeCellCount() + list->recycledCellCount(), rows.created);
    for (int i = 0; i < list->content().gameObject().transform().childCount(); ++i) {
        GameObject& child = list->content().gameObject().transform().GetChild(i)->gameObject();
        auto* view = child.GetComponent<RowView>();
        // A view's own active flag and that of its object have to agree, for parked views as well
        // as for those in use.
        EXPECT_EQ(child.activeSelf(), view->active());
    }
}

TEST_F(Scrolling, ReloadPlacesTheListAndRefreshTouchesOnlyViewsInUse) {
    // The argument is a place along the scroll range: 1 is the very end.
    list->ReloadData(1.0f);
    EXPECT_EQ(Visible(), (std::vector<int>{17, 18, 19}));
    list->RefreshActiveCellViews();
    int refreshed = 0;
    for (int i : {17, 18, 19})
        refreshed += static_cast<RowView*>(list->GetVisibleCellView(i))->refreshed;
    // One call for each of the three views; binding a row during the reload does not count as a
    // refresh.
    EXPECT_EQ(refreshed, 3);

    // Two rows take 452.6 of the 500, so the scroll size is clamped to 0 instead of going
    // negative. Of the three views from before, one even and one odd are reused and the other is
    // parked.
    rows.count = 2;  // fewer rows than fit: nothing to scroll
    list->ReloadData(1.0f);
    EXPECT_EQ(Visible(), (std::vector<int>{0, 1}));
    EXPECT_FLOAT_EQ(list->scrollSize(), 0);
    EXPECT_EQ(list->recycledCellCount(), 1);

    rows.count = 0;
    list->ReloadData();
    EXPECT_TRUE(Visible().empty());
}

TEST_F(Scrolling, DraggingScrollsWithTheFingerAndKeepsGoingAfterRelease) {
    list->ReloadData();
    Frame();
    Queue(PointerEvent::Type::Down, 360, 640);
    Frame();
    Queue(PointerEvent::Type::Move, 360, 620);  // past the threshold: the drag starts here
    Frame();
    // The move that starts the drag does not scroll by itself; its 20 pixels are used up by the
    // threshold, and scrolling counts from 620 on.
    EXPECT_FLOAT_EQ(list->scrollPosition(), 0);
    Queue(PointerEvent::Type::Move, 360, 520);  // the finger goes up 100 pixels
    Frame();
    EXPECT_FLOAT_EQ(list->scrollPosition(), 100);
    Queue(PointerEvent::Type::Up, 360, 520);
    Frame();
    float released = list->scrollPosition();
    // The release frame already carries the list beyond the finger's 100 pixels.
    EXPECT_GT(released, 100);
    // The limit of 600 frames ends the loop even if the list never settles. The velocity has to
    // reach exactly zero, not just fade towards it.
    for (int i = 0; i < 600 && list->velocity() != 0; ++i)
        Frame();
    EXPECT_EQ(list->velocity(), 0);
    EXPECT_GT(list->scrollPosition(), released + 100);
    EXPECT_EQ(Visible().size(), 3u);
}

TEST_F(Scrolling, CellsAreClippedToTheViewportForDrawingAndTaps) {
    // The viewport spans window y 390..890; the list at 100 shows row 2 cut at the bottom edge.
    list->ReloadData();
    list->SetScrollPosition(100);
    Frame();
    const UiDrawItem* row2 = nullptr;
    // Row 2 is found by its top edge, 390 + 452.6 - 100 = 742.6, since the rows share a name and a
    // draw item is matched by position here.
    for (const UiDrawItem& item : frame().ui)
        if (std::fabs(item.quad.corners[0].y - (390 + 452.6f - 100)) < 0.01f)
            row2 = &item;
    ASSERT_NE(row2, nullptr);
    EXPECT_NEAR(row2->quad.corners[2].y, 890, 1e-3f);
    // The uv is cut along with the quad: 147.4 of 226.3 is left, about 0.651. Stretching the whole
    // image into the shorter quad would give 1.
    EXPECT_NEAR(row2->quad.uvs[2].y, (890 - 742.6f) / 226.3f, 1e-4f);
    // Row 0 sticks out above the top: drawn from the edge down, and not hit above it.
    EXPECT_NEAR(frame().ui[1].quad.corners[0].y, 390, 1e-3f);
    auto& events = world.Service<EventSystem>();
    // Raycasts take y from the bottom of the screen, hence 1280 minus the window y. Window y 380
    // is over row 0, which starts at 290, but 10 pixels above the viewport.
    auto hits = events.RaycastAll({360, 1280 - 380});
    EXPECT_TRUE(hits.empty());
    hits = events.RaycastAll({360, 1280 - 400});
    // Inside the viewport the row is hit first and the list's own image behind it.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject->name(), "even");
}

TEST_F(Scrolling, TextsInCellsCarryTheViewportTheirGlyphsAreCutTo) {
    list->ReloadData();
    list->SetScrollPosition(100);
    // Row 0 reaches above the viewport's top edge (window y 390); its label straddles it.
    Text& label = list->GetVisibleCellView(0)->gameObject().CreateChild("label").AddComponent<Text>();
    label.text = "12";
    // Centred on row 0, whose middle is near window y 403, the label reaches from about 253 to 553
    // and so crosses the edge at 390.
    label.rectTransform()->set_sizeDelta({100, 300});
    Frame();
    const UiDrawItem* text = nullptr;
    for (const UiDrawItem& item : frame().ui)
        if (item.kind == UiDrawItem::Kind::Text)
            text = &item;
    ASSERT_NE(text, nullptr);
    EXPECT_LT(text->text.rect.y, 390) << "laid out whole";
    // Unlike an image quad, a text keeps its full rect and takes the viewport along as a clip
    // rect, so its layout does not shift while it scrolls out.
    EXPECT_TRUE(text->text.clipped);
    EXPECT_NEAR(text->text.clip.y, 390, 1e-3f);
    EXPECT_NEAR(text->text.clip.y + text->text.clip.height, 890, 1e-3f);
}

TEST_F(Scrolling, BadTemplatesAndAGoneDataSourceAreReported) {
    Log::Capture capture;
    // This factory makes an object but adds no CellView, so the list logs an error and returns
    // null, which Rows::GetCellView allows for.
    CellViewTemplate broken{"broken",
                            [](GameObject& parent) -> GameObject& { return parent.CreateChild("x"); }};
    EXPECT_EQ(list->GetCellView(broken), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "without a CellView"));

    // A data source that is also a component, so that its lifetime ends with its object, unlike
    // the fixture's plain rows.
    struct SourceBehaviour : Behaviour, Rows {};
    GameObject& holder = world.CreateGameObject("holder");
    auto& source = holder.AddComponent<SourceBehaviour>();
    list->set_dataSource(&source);
    EXPECT_EQ(list->dataSource(), &source);
    world.Destroy(holder);
    // The list must drop the pointer once the object is destroyed. A reload then counts zero cells
    // instead of calling into the old source.
    EXPECT_EQ(list->dataSource(), nullptr);
    list->ReloadData();
    EXPECT_EQ(list->numberOfCells(), 0);
}

}  // namespace
