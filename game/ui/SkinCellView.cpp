/*
 * Spreads a run of consecutive data slots over the cells of one row and passes refreshes on to
 * them.
 */
#include "game/ui/SkinCellView.h"

#include "game/ui/SkinRowCellView.h"

namespace frimble {

void SkinCellView::SetData(const std::vector<std::shared_ptr<SkinRowCellData>>& data, int startingIndex,
                           const SelectedSkinDelegate& selectedSkin, const UnlockSkinDelegate& unlockSkin) {
    // Static, so that the choice below can bind a reference to either pointer without copying it.
    static const std::shared_ptr<SkinRowCellData> kNone;
    for (size_t i = 0; i < rowCellViews.size(); ++i) {
        SkinRowCellView* cell = rowCellViews[i].Get();
        if (!cell)
            continue;
        const int slot = startingIndex + static_cast<int>(i);
        // With 7 skins and a row starting at slot 6, the first cell is filled and slots 7 and 8
        // get the empty pointer.
        const bool filled = slot >= 0 && slot < static_cast<int>(data.size());
        cell->SetData(slot, filled ? data[static_cast<size_t>(slot)] : kNone, selectedSkin, unlockSkin);
    }
}

void SkinCellView::RefreshCellView() {
    for (const engine::WeakRef<SkinRowCellView>& ref : rowCellViews)
        if (SkinRowCellView* cell = ref.Get())
            cell->RefreshForm();
}

}  // namespace frimble
