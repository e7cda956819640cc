// One row of the skin shop's grid, as the scroll list shows it: its cells show consecutive slots
// of the grid's data, from the row's first slot on; cells past the end of the data are hidden.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/CellView.h"
#include "game/ui/SkinRowCellData.h"

namespace frimble {

class SkinRowCellView;

class SkinCellView final : public engine::CellView {
public:
    std::vector<engine::WeakRef<SkinRowCellView>> rowCellViews;

    void SetData(const std::vector<std::shared_ptr<SkinRowCellData>>& data, int startingIndex,
                 const SelectedSkinDelegate& selectedSkin, const UnlockSkinDelegate& unlockSkin);
    // Shows each cell's data again.
    void RefreshCellView() override;
};

}  // namespace frimble
