// Base of the views a ScrollList shows, one per visible cell, recycled as they scroll out of view.
#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class ScrollList;

class CellView : public UiBehaviour {
public:
    // The data row shown, and the cell's place in the list (the same in a list that does not loop).
    int dataIndex() const { return dataIndex_; }
    int cellIndex() const { return cellIndex_; }
    // Which template made it; a recycled view serves only requests for the same template.
    const std::string& cellIdentifier() const { return cellIdentifier_; }
    // Shown by the list now (false while it waits in the recycled pool).
    bool active() const { return active_; }
    ScrollList* list() const { return list_.Get(); }

    // Called by ScrollList::RefreshActiveCellViews: show the data again.
    virtual void RefreshCellView() {}

private:
    friend class ScrollList;
    int dataIndex_ = -1;
    int cellIndex_ = -1;
    std::string cellIdentifier_;
    bool active_ = false;
    WeakRef<ScrollList> list_;
};

}  // namespace engine
