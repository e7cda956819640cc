// The data source of the level select list: it cuts the star list into pages of ten levels, each
// with the star total that opens it, and hands the list a page view for each page in view,
// recycled or copied from the page template.
#pragma once

#include <span>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/ScrollList.h"
#include "game/ui/levels/LevelCellData.h"

namespace frimble {

class LevelCellView;

class LevelScrollerController final : public engine::Behaviour, public engine::IScrollListDataSource {
public:
    static constexpr int kLevelsPerPage = 10;
    static constexpr float kCellSize = 417.0f;
    static constexpr const char* kCellIdentifier = "LevelCellView";

    engine::WeakRef<engine::ScrollList> scrollList;
    // The page every view is copied from; it stays inactive where it is authored.
    engine::WeakRef<LevelCellView> cellViewTemplate;

    LevelScrollerController() { SetFrameMessages(0); }

    // Builds the pages of `starGroup` (index = level - 1), opened by `thresholds` page by page; a
    // page past the last threshold takes the last one.
    static std::vector<LevelCellData> MakePages(const std::vector<int>& starGroup,
                                                std::span<const int> thresholds);

    // Rebuilds the pages from the star component and reloads the list at its top.
    void UpdateData();
    const std::vector<LevelCellData>& DataGroup() const { return dataGroup; }

    int GetNumberOfCells(engine::ScrollList& list) override;
    float GetCellViewSize(engine::ScrollList& list, int dataIndex) override;
    engine::CellView* GetCellView(engine::ScrollList& list, int dataIndex, int cellIndex) override;

protected:
    void Awake() override;

private:
    std::vector<LevelCellData> dataGroup;
    engine::CellViewTemplate cellTemplate_;
};

}  // namespace frimble
