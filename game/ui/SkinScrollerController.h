// The data source of the skin shop's grid: one data slot per skin of the open tab (slot StoreId -
// 1), shown three to a row on the recycling scroll list, each row a copy of the row template. It
// keeps the selection on one slot (the worn skin after a build, the tapped owned skin after a
// tap) and runs purchases: a locked skin that the wallet can pay for is marked owned and worn at
// once, and paid for and stored a frame later. A purchase that can no longer be paid then (the
// coins went on another skin meanwhile) is undone, and the skin worn before is worn again.
#pragma once

#include <memory>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/ScrollList.h"
#include "game/ui/ChooseSkinForm.h"
#include "game/ui/SkinRowCellData.h"

namespace engine {
class GameObject;
}

namespace frimble {

class SkinRowCellView;

class SkinScrollerController final : public engine::Behaviour, public engine::IScrollListDataSource {
public:
    using ButtonState = ChooseSkinForm::ButtonState;
    static constexpr float kRowHeight = 226.3f;

    SkinScrollerController();

    engine::WeakRef<engine::ScrollList> scroller;
    // One grid row (a SkinCellView with its cells), kept inactive; every row shown is a copy.
    engine::WeakRef<engine::GameObject> cellViewTemplate;
    engine::WeakRef<ChooseSkinForm> skinForm;
    int numberOfCellsPerRow = 3;

    const std::vector<std::shared_ptr<SkinRowCellData>>& DataGroup() const { return dataGroup; }
    ButtonState State() const { return buttonState; }

    // Builds the data of that tab and shows its grid from the top; None only clears.
    void UpdateData(ButtonState state);
    void UpdateLowerData();
    void UpdateUpperData();
    void SelectDefaultLower();
    void SelectDefaultUpper();
    void CellViewSelected(SkinRowCellView* cellView);
    void CellViewUnlocked(SkinRowCellView* cellView);
    void SelectSkin(int id);

    int GetNumberOfCells(engine::ScrollList& list) override;
    float GetCellViewSize(engine::ScrollList& list, int dataIndex) override;
    engine::CellView* GetCellView(engine::ScrollList& list, int dataIndex, int cellIndex) override;

protected:
    void Awake() override;

private:
    // Fills one slot per skin of a family whose ids run from `firstId`.
    template <class TFamily>
    void FillData(const TFamily& family, int firstId);
    void SelectOnly(int slot);
    void SelectDefault();
    static engine::Task<void> UnlockCellView(engine::WeakRef<SkinScrollerController> self,
                                             engine::WeakRef<SkinRowCellView> cellView);

    std::vector<std::shared_ptr<SkinRowCellData>> dataGroup;
    ButtonState buttonState = ButtonState::None;
    engine::CellViewTemplate rowTemplate;
    SelectedSkinDelegate selected;
    UnlockSkinDelegate unlocked;
};

}  // namespace frimble
