// One cell of the skin shop's grid: a card with the skin's icon and a label. An owned skin reads
// "USE", or "SELECTED" on the highlighted card; a locked one shows its locked icon on a grey card
// with its price after a coin. Tapping the card or its label calls the delegates it was given; a
// cell without data (past the last skin of the last row) is invisible and ignores taps.
#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "game/ui/SkinRowCellData.h"

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

namespace frimble {

class CommonButton;

class SkinRowCellView final : public engine::Behaviour {
public:
    static constexpr int kClickSound = 1;

    SkinRowCellView() { SetFrameMessages(0); }

    engine::WeakRef<engine::Transform> mask;
    engine::WeakRef<engine::Image> bg;
    engine::WeakRef<engine::Image> skinIcon;
    engine::WeakRef<engine::Text> text;
    // The card's button (OnSelected) and the label's buy button (OnUnlock).
    engine::WeakRef<CommonButton> selectButton;
    engine::WeakRef<CommonButton> unlockButton;

    SkinRowCellData* Data() const { return data.get(); }
    // The slot of the grid's data the cell shows.
    int DataIndex() const { return dataIndex; }

    // Shows `tempData` (slot `tempIndex`) with these delegates; no data hides the cell.
    void SetData(int tempIndex, const std::shared_ptr<SkinRowCellData>& tempData,
                 const SelectedSkinDelegate& tempSelectedSkinDel,
                 const UnlockSkinDelegate& tempUnlockSkinDel);
    void RefreshForm();
    void OnSelected();
    void OnUnlock();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SelectedChanged(bool selected);
    // Calls the delegate with this cell, then plays the click.
    void Tapped(const SelectedSkinDelegate& delegate);
    void Unlisten();
    void SetVisible(bool visible);

    std::shared_ptr<SkinRowCellData> data;
    int dataIndex = -1;
    int selectedListener = 0;
    SelectedSkinDelegate selectedSkinDel;
    UnlockSkinDelegate unlockSkinDel;
};

}  // namespace frimble
