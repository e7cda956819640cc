/*
 * Shows a long vertical list with views only for the cells in sight. ReloadData asks the data
 * source for the count and sizes and builds the offsets; from then on SetScrollPosition moves the
 * content and RefreshVisible swaps views between active_ and recycled_. Drags and the glide in
 * Update both scroll through SetScrollPosition, so the clamping there holds for them too. Setting
 * a data source loads nothing by itself; ReloadData has to follow.
 */
#include "engine/ui/ScrollList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/loop/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

ScrollList::ScrollList() {
    SetFrameMessages(kUpdate);
}

// The mask cuts off cells that stand partly outside the viewport.
void ScrollList::OnAttachedToObject() {
    UiBehaviour::OnAttachedToObject();
    gameObject().GetOrAddComponent<RectMask2D>();
}

// A source that is an engine Object is watched through its life record. Any other source has to
// outlive its use here, or be replaced first.
void ScrollList::set_dataSource(IScrollListDataSource* source) {
    dataSource_ = source;
    auto* object = dynamic_cast<Object*>(source);
    dataSourceLife_ = object ? object->life() : nullptr;
}

IScrollListDataSource* ScrollList::dataSource() const {
    if (dataSourceLife_ && !dataSourceLife_->target)
        return nullptr;
    return dataSource_;
}

// Made on first use, and again if the old one was destroyed. Anchors and pivot sit at the top
// edge, so the anchored y equals the scroll position: 120 lifts the content's top 120 units above
// the viewport's.
RectTransform& ScrollList::content() {
    if (RectTransform* c = content_.Get())
        return *c;
    GameObject& child = gameObject().CreateChild("Content");
    child.set_layer(gameObject().layer());
    RectTransform& rect = child.AddComponent<RectTransform>();
    content_ = &rect;
    rect.set_anchorMin({0, 1});
    rect.set_anchorMax({1, 1});
    rect.set_pivot({0.5f, 1});
    rect.set_sizeDelta({0, contentHeight_});
    rect.set_anchoredPosition({0, scrollPosition_});
    return rect;
}

// A rect given here keeps its own anchors and pivot; the list writes only its size delta and
// anchored position.
void ScrollList::set_content(RectTransform* c) {
    content_ = c;
}

float ScrollList::ViewportHeight() const {
    RectTransform* rect = rectTransform();
    return rect ? rect->height() : 0.0f;
}

float ScrollList::scrollSize() const {
    return std::max(0.0f, contentHeight_ - ViewportHeight());
}

// Content that fits the viewport has nothing to scroll and gives 0 instead of dividing by zero.
float ScrollList::normalizedScrollPosition() const {
    float size = scrollSize();
    return size > 0 ? scrollPosition_ / size : 0.0f;
}

// Measured down from the content's top, padding included. An index out of range gives 0.
float ScrollList::GetCellOffset(int dataIndex) const {
    if (dataIndex < 0 || dataIndex >= numberOfCells())
        return 0.0f;
    return offsets_[static_cast<size_t>(dataIndex)];
}

CellView* ScrollList::GetVisibleCellView(int dataIndex) const {
    for (const auto& ref : active_)
        if (CellView* v = ref.Get(); v && v->dataIndex_ == dataIndex)
            return v;
    return nullptr;
}

// Hands out a pooled view with the same identifier, or has the template make one. Going backwards
// keeps the remaining indices valid while entries of destroyed views are erased. The view counts
// as visible only once ShowCell has put it in active_.
CellView* ScrollList::GetCellView(const CellViewTemplate& cellTemplate) {
    for (size_t i = recycled_.size(); i-- > 0;) {
        CellView* view = recycled_[i].Get();
        if (!view) {
            recycled_.erase(recycled_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (view->cellIdentifier_ != cellTemplate.identifier)
            continue;
        recycled_.erase(recycled_.begin() + static_cast<std::ptrdiff_t>(i));
        view->gameObject().SetActive(true);
        return view;
    }
    if (!cellTemplate.create) {
        Log::Error("Cell template '{0}' has no way to make a view.", cellTemplate.identifier);
        return nullptr;
    }
    GameObject& parent = content().gameObject();
    GameObject& object = cellTemplate.create(parent);
    if (object.parentObject() != &parent)
        object.transform().SetParent(&parent.transform(), false);
    CellView* view = object.GetComponent<CellView>();
    if (!view) {
        Log::Error("Cell template '{0}' made '{1}' without a CellView.", cellTemplate.identifier,
                   object.name());
        world().Destroy(object);
        return nullptr;
    }
    // The stamp is what lets a later call find this view in the pool.
    view->cellIdentifier_ = cellTemplate.identifier;
    return view;
}

// Leaves active_ to the caller, which must drop the entry, or GetVisibleCellView would still find
// the view by its old index.
void ScrollList::Recycle(CellView& view) {
    view.active_ = false;
    view.gameObject().SetActive(false);
    recycled_.emplace_back(&view);
}

// Views go to the pool before the source is asked for cells, so they can be reused at once. With
// paddings of 10, spacing 5 and sizes 50 and 30, the offsets are 10 and 65 and the height is 105;
// in a viewport of 60 that leaves 45 to scroll, and a factor of 0.5 lands at 22.5.
void ScrollList::ReloadData(float scrollPositionFactor) {
    for (auto& ref : active_)
        if (CellView* v = ref.Get())
            Recycle(*v);
    active_.clear();
    offsets_.clear();
    sizes_.clear();
    velocity_ = 0.0f;
    IScrollListDataSource* source = dataSource();
    int count = source ? std::max(0, source->GetNumberOfCells(*this)) : 0;
    float y = paddingTop;
    for (int i = 0; i < count; ++i) {
        float size = std::max(0.0f, source->GetCellViewSize(*this, i));
        offsets_.push_back(y);
        sizes_.push_back(size);
        y += size + (i + 1 < count ? spacing : 0.0f);
    }
    contentHeight_ = y + paddingBottom;
    content().set_sizeDelta({0, contentHeight_});
    scrollPosition_ = -1.0f;  // force the refresh below
    SetScrollPosition(Mathf::Clamp01(scrollPositionFactor) * scrollSize());
}

void ScrollList::RefreshActiveCellViews() {
    for (size_t i = 0; i < active_.size(); ++i)
        if (CellView* v = active_[i].Get())
            v->RefreshCellView();
}

// The anchored position is compared first because setting it bumps the layout version even when
// nothing changes. A resized viewport needs a refresh even if the position stayed the same.
void ScrollList::SetScrollPosition(float position) {
    float clamped = Mathf::Clamp(position, 0.0f, scrollSize());
    bool moved = clamped != scrollPosition_;
    scrollPosition_ = clamped;
    RectTransform& c = content();
    if (!(c.anchoredPosition() == Vector2{0, scrollPosition_}))
        c.set_anchoredPosition({0, scrollPosition_});
    if (moved || ViewportHeight() != lastViewport_)
        RefreshVisible();
}

void ScrollList::RefreshVisible() {
    float viewport = ViewportHeight();
    lastViewport_ = viewport;
    // An empty range: with no viewport, cells or source, the loops below recycle everything and
    // show nothing.
    int first = 0, last = -1;
    if (viewport > 0 && !sizes_.empty() && dataSource()) {
        float top = scrollPosition_, bottom = scrollPosition_ + viewport;
        // First cell whose bottom is below the viewport's top; last whose top is above its bottom.
        auto firstIt = std::upper_bound(offsets_.begin(), offsets_.end(), top);
        // The lower bound of 0 covers a viewport top inside the top padding. With cells of 50 at
        // 0, 50, 100 and 150, a viewport of 100 scrolled to 60 gives first = 1 and last = 3.
        first = std::max(0, static_cast<int>(firstIt - offsets_.begin()) - 1);
        // The viewport's top lies at the end of this cell or in the spacing after it.
        if (offsets_[static_cast<size_t>(first)] + sizes_[static_cast<size_t>(first)] <= top)
            ++first;
        auto lastIt = std::lower_bound(offsets_.begin(), offsets_.end(), bottom);
        last = static_cast<int>(lastIt - offsets_.begin()) - 1;
    }
    // Recycling goes before showing, so views that leave can serve the cells that enter.
    for (size_t i = active_.size(); i-- > 0;) {
        CellView* v = active_[i].Get();
        if (v && v->dataIndex_ >= first && v->dataIndex_ <= last)
            continue;
        if (v)
            Recycle(*v);
        active_.erase(active_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    for (int i = first; i <= last; ++i)
        if (!GetVisibleCellView(i))
            ShowCell(i);
}

void ScrollList::ShowCell(int dataIndex) {
    IScrollListDataSource* source = dataSource();
    CellView* view = source ? source->GetCellView(*this, dataIndex, dataIndex) : nullptr;
    if (!view) {
        Log::Error("The data source of list '{0}' gave no view for cell {1}.", gameObject().name(),
                   dataIndex);
        return;
    }
    view->dataIndex_ = dataIndex;
    view->cellIndex_ = dataIndex;
    view->active_ = true;
    view->list_ = this;
    if (RectTransform* rect = view->rectTransform()) {
        // Same anchoring as the content; y points up, so an offset of 65 becomes -65.
        rect->set_anchorMin({0, 1});
        rect->set_anchorMax({1, 1});
        rect->set_pivot({0.5f, 1});
        rect->set_sizeDelta({0, sizes_[static_cast<size_t>(dataIndex)]});
        rect->set_anchoredPosition({0, -offsets_[static_cast<size_t>(dataIndex)]});
    }
    // Keeps active_ in order of data index: with 3 and 4 showing, cell 2 goes in front.
    auto pos = std::find_if(active_.begin(), active_.end(), [dataIndex](const WeakRef<CellView>& r) {
        return r.Get() && r.Get()->dataIndex_ > dataIndex;
    });
    active_.insert(pos, WeakRef<CellView>(view));
}

// Measured in the viewport's space, because the content moves with the drag and would feed its own
// motion back.
bool ScrollList::PointerLocalY(const PointerEventData& eventData, float& y) const {
    RectTransform* rect = rectTransform();
    if (!rect)
        return false;
    Canvas* canvas = rect->canvas();
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(
            *rect, eventData.position, canvas ? canvas->eventCamera() : nullptr, local))
        return false;
    y = local.y;
    return true;
}

// A press stops a gliding list, even if no drag follows.
void ScrollList::OnInitializePotentialDrag(PointerEventData&) {
    velocity_ = 0.0f;
}

// If the pointer misses the plane, dragging_ stays false and OnDrag ignores the moves that follow.
void ScrollList::OnBeginDrag(PointerEventData& eventData) {
    if (!draggable || eventData.button != 0 || !PointerLocalY(eventData, dragStartY_))
        return;
    dragging_ = true;
    dragStartScroll_ = scrollPosition_;
    previousScroll_ = scrollPosition_;
}

// Works from the start of the drag, not step by step: from scroll 100, a finger going from y -200
// to -170 gives 130. After pulling past an end, the finger must come back that far before the list
// moves again.
void ScrollList::OnDrag(PointerEventData& eventData) {
    float y = 0;
    if (!dragging_ || !PointerLocalY(eventData, y))
        return;
    // The content follows the finger: moving up scrolls towards the end.
    SetScrollPosition(dragStartScroll_ + (y - dragStartY_));
}

// The velocity is kept, and Update lets the list glide on with it.
void ScrollList::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollList::OnDisable() {
    dragging_ = false;
    velocity_ = 0.0f;
}

void ScrollList::Update() {
    // Done before the time check, so a resize is handled even in a frame with no elapsed time.
    if (ViewportHeight() != lastViewport_)
        SetScrollPosition(scrollPosition_);
    float dt = world().time().unscaledDeltaTime;
    if (dt <= 0)
        return;
    if (dragging_) {
        // Smooths the speed over several frames: 10 units in 0.02 s is 500 per second, weighted
        // 0.2, so a start from 0 gives 100. A finger held still lets it fade before release.
        float now = (scrollPosition_ - previousScroll_) / dt;
        velocity_ = Mathf::LerpUnclamped(velocity_, now, std::min(dt * 10.0f, 1.0f));
        previousScroll_ = scrollPosition_;
        return;
    }
    if (!inertia || velocity_ == 0.0f)
        return;
    // The rate is the share of speed kept per second, whatever the frame rate: 0.25 over half a
    // second keeps half.
    velocity_ *= std::pow(decelerationRate, dt);
    // The decay alone would only creep towards zero, so a slow glide is ended here.
    if (std::fabs(velocity_) < 1.0f) {
        velocity_ = 0.0f;
        return;
    }
    float before = scrollPosition_;
    SetScrollPosition(scrollPosition_ + velocity_ * dt);
    if (scrollPosition_ == before)
        velocity_ = 0.0f;  // stopped by an end of the list
}

}  // namespace engine
