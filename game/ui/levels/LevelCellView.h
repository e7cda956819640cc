// One page of the level select list: its ten level rows and its tip, which shows the page's stars
// over the stars it can hold while the page is open (any level on it 0 or more), or the star total
// that opens it while it is locked.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/CellView.h"
#include "game/ui/levels/LevelCellData.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace frimble {

class LevelRowCellView;

class LevelCellView final : public engine::CellView {
public:
    std::vector<engine::WeakRef<LevelRowCellView>> levelRowCellViewGroup;
    // Child 0 the open tip, child 1 the locked tip; child 1 of each holds its text.
    engine::WeakRef<engine::Transform> tip;

    LevelCellView() { SetFrameMessages(0); }

    const LevelCellData& Data() const { return data; }
    bool IsOpen() const;
    void SetData(const LevelCellData& cellData);
    // Redraws the rows, then the tip.
    void RefreshCellView() override;

private:
    void RefreshRows();
    void RefreshTip();

    LevelCellData data;
};

}  // namespace frimble
