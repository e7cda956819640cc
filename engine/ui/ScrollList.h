// A vertical list of cells of varying height that makes views only for the cells in view and
// recycles the ones that scroll out. A data source says how many cells there are, how tall each
// is and which view shows a cell; the view comes from GetCellView(template), recycled or new.
// The list's own rect is the viewport; the views live under a content child that scrolls. It
// scrolls by dragging (with inertia) or from code; position 0 is the top. It clips its cells to
// the viewport with a RectMask2D, added with the list.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/CellView.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class GameObject;
class RectTransform;
class ScrollList;

class IScrollListDataSource {
public:
    virtual ~IScrollListDataSource() = default;
    virtual int GetNumberOfCells(ScrollList& list) = 0;
    // Height in canvas units of the cell showing `dataIndex`.
    virtual float GetCellViewSize(ScrollList& list, int dataIndex) = 0;
    // The view for a cell, normally from list.GetCellView(template), filled with the cell's data.
    virtual CellView* GetCellView(ScrollList& list, int dataIndex, int cellIndex) = 0;
};

// How to make a cell view: `create` builds an object under the parent it is given (the list's
// content), carrying a CellView.
struct CellViewTemplate {
    std::string identifier;
    std::function<GameObject&(GameObject& parent)> create;
};

class ScrollList final : public UiBehaviour,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
public:
    ScrollList();

    float spacing = 0.0f;  // between cells
    float paddingTop = 0.0f;
    float paddingBottom = 0.0f;
    bool draggable = true;
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed left after one second

    // A data source that is an engine object is held weakly; any other must outlive the list.
    void set_dataSource(IScrollListDataSource* source);
    IScrollListDataSource* dataSource() const;

    // A recycled view of that template, or a new one; active and under the content.
    CellView* GetCellView(const CellViewTemplate& cellTemplate);
    // Asks the data source again for everything and shows the cells at the given place (0 top,
    // 1 bottom). The views in use go back to the pool first.
    void ReloadData(float scrollPositionFactor = 0.0f);
    // Calls RefreshCellView on every view in use.
    void RefreshActiveCellViews();

    float scrollPosition() const { return scrollPosition_; }
    // How far the list can scroll: content height less viewport height, at least 0.
    float scrollSize() const;
    float normalizedScrollPosition() const;
    void SetScrollPosition(float position);
    void ScrollBy(float delta) { SetScrollPosition(scrollPosition_ + delta); }
    float velocity() const { return velocity_; }

    int numberOfCells() const { return static_cast<int>(sizes_.size()); }
    float contentHeight() const { return contentHeight_; }
    // Offset of a cell's top from the content's top.
    float GetCellOffset(int dataIndex) const;
    // The view showing `dataIndex`, or null when it is out of view.
    CellView* GetVisibleCellView(int dataIndex) const;
    int activeCellCount() const { return static_cast<int>(active_.size()); }
    int recycledCellCount() const { return static_cast<int>(recycled_.size()); }

    // The scrolling child that holds the views; made on first use unless set.
    RectTransform& content();
    void set_content(RectTransform* content);

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

protected:
    void OnAttachedToObject() override;
    void Update() override;
    void OnDisable() override;

private:
    void RefreshVisible();
    void Recycle(CellView& view);
    void ShowCell(int dataIndex);
    float ViewportHeight() const;
    bool PointerLocalY(const PointerEventData& eventData, float& y) const;

    IScrollListDataSource* dataSource_ = nullptr;
    std::shared_ptr<LifeToken> dataSourceLife_;  // set when the source is an engine object
    WeakRef<RectTransform> content_;
    std::vector<float> offsets_;
    std::vector<float> sizes_;
    float contentHeight_ = 0.0f;
    float scrollPosition_ = 0.0f;
    float lastViewport_ = -1.0f;
    std::vector<WeakRef<CellView>> active_;  // by data index
    std::vector<WeakRef<CellView>> recycled_;

    bool dragging_ = false;
    float dragStartScroll_ = 0.0f;
    float dragStartY_ = 0.0f;
    float previousScroll_ = 0.0f;
    float velocity_ = 0.0f;
};

}  // namespace engine
