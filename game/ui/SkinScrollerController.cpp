/*
 * Builds the grid's slots for one tab, feeds them to the scroll list row by row, and handles taps
 * and purchases. UpdateData fills dataGroup, reloads the list and then selects the worn skin; the
 * list asks for row count, height and views through the data source methods. Taps arrive through
 * two delegates: an owned skin is selected and handed to the form, a locked one goes to the
 * UnlockCellView coroutine. That coroutine changes the shared cell data first and completes the
 * purchase a frame later, so it must look up the controller and components again after the wait.
 */
#include "game/ui/SkinScrollerController.h"

#include <string>

#include "engine/assets/Instantiate.h"
#include "engine/async/Async.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/core/Log.h"
#include "game/progress/CoinComponent.h"
#include "game/progress/SkinComponent.h"
#include "game/shell/GameEntry.h"
#include "game/ui/SkinCellView.h"
#include "game/ui/SkinRowCellView.h"

namespace frimble {

namespace {

// The first skin id of each family: cones from 1, tops from 2.
constexpr int kFirstLowerId = 1;
constexpr int kFirstUpperId = 2;

int WornSkin(const SkinComponent& skins, ChooseSkinForm::ButtonState state) {
    return state == ChooseSkinForm::ButtonState::Upper ? skins.GetFrimbleUpperCurrentIndex()
                                                       : skins.GetFrimbleLowerCurrentIndex();
}

}  // namespace

SkinScrollerController::SkinScrollerController() {
    SetFrameMessages(0);
}

// The row template and both delegates are set before the list learns of its data source, so that a
// row requested from then on finds them ready.
void SkinScrollerController::Awake() {
    rowTemplate.identifier = "SkinCellView";
    rowTemplate.create = [this](engine::GameObject& parent) -> engine::GameObject& {
        engine::GameObject* row = engine::Clone(*cellViewTemplate.Get(), &parent.transform());
        // The copy starts out inactive like its template and would stay unseen without this.
        row->SetActive(true);
        return *row;
    };
    selected = [this](SkinRowCellView* cell) { CellViewSelected(cell); };
    unlocked = [this](SkinRowCellView* cell) { CellViewUnlocked(cell); };
    if (engine::ScrollList* list = scroller.Get())
        list->set_dataSource(this);
}

void SkinScrollerController::UpdateData(ButtonState state) {
    dataGroup.clear();
    buttonState = state;
    if (state == ButtonState::None)
        return;
    if (state == ButtonState::Lower)
        UpdateLowerData();
    else
        UpdateUpperData();
    // The list is reloaded before the selection is set. Cells already bound to the new data redraw
    // through their listeners, and cells bound later read the selection as they are filled.
    if (engine::ScrollList* list = scroller.Get())
        list->ReloadData(0);
    SelectDefault();
}

// Walks the ids in order but places each skin by its shop number, so a skin with shop number 5
// lands in slot 4. A slot that no skin claims stays null, and its cell is hidden.
template <class TFamily>
void SkinScrollerController::FillData(const TFamily& family, int firstId) {
    dataGroup.clear();
    const int n = family.GetAllCount();
    if (n == 0)
        return;
    dataGroup.resize(static_cast<size_t>(n));
    for (int id = firstId; id < firstId + n; ++id) {
        const int slot = family.GetStoreId(id) - 1;
        // The last test catches two skins with the same shop number: the lower id keeps the slot.
        if (slot < 0 || slot >= n || dataGroup[static_cast<size_t>(slot)]) {
            // A table whose ids or shop numbers break the rules: the skin is left out of the grid.
            framework::Log::Error("Skin {0} has no free place in the shop (shop number {1} of {2}).", id,
                                  slot + 1, n);
            continue;
        }
        auto data = std::make_shared<SkinRowCellData>();
        data->skinId = id;
        data->isUnlocked = family.IsUnlocked(id);
        data->unlockCoin = family.GetCoinValue(id);
        data->iconName1 = family.GetSkinSpriteName1(id);
        data->iconName2 = family.GetSkinSpriteName2(id);
        dataGroup[static_cast<size_t>(slot)] = std::move(data);
    }
}

void SkinScrollerController::UpdateLowerData() {
    if (SkinComponent* skins = GameEntry::Skin.Get())
        FillData(skins->frimbleLower, kFirstLowerId);
}

void SkinScrollerController::UpdateUpperData() {
    if (SkinComponent* skins = GameEntry::Skin.Get())
        FillData(skins->frimbleUpper, kFirstUpperId);
}

// Sets and clears in one pass; SetSelected notifies only on a change, so unchanged cells are not
// redrawn. A slot outside the data, such as -1, clears the whole selection.
void SkinScrollerController::SelectOnly(int slot) {
    for (size_t i = 0; i < dataGroup.size(); ++i)
        if (SkinRowCellData* data = dataGroup[i].get())
            data->SetSelected(static_cast<int>(i) == slot);
}

void SkinScrollerController::SelectDefault() {
    SkinComponent* skins = GameEntry::Skin.Get();
    if (!skins || buttonState == ButtonState::None)
        return;
    const int worn = WornSkin(*skins, buttonState);
    const int store = buttonState == ButtonState::Upper ? skins->GetFrimbleUpperStoreId(worn)
                                                        : skins->GetFrimbleLowerStoreId(worn);
    // Shop numbers count from 1 and slots from 0.
    SelectOnly(store - 1);
}

void SkinScrollerController::SelectDefaultLower() {
    SelectDefault();
}

void SkinScrollerController::SelectDefaultUpper() {
    SelectDefault();
}

int SkinScrollerController::GetNumberOfCells(engine::ScrollList&) {
    if (numberOfCellsPerRow <= 0)
        return 0;
    const int count = static_cast<int>(dataGroup.size());
    // Rounds up so that a partly filled last row counts: 7 skins at 3 to a row give (7 + 2) / 3 =
    // 3 rows. The check above also keeps the divisor from being zero.
    return (count + numberOfCellsPerRow - 1) / numberOfCellsPerRow;
}

float SkinScrollerController::GetCellViewSize(engine::ScrollList&, int) {
    return kRowHeight;
}

engine::CellView* SkinScrollerController::GetCellView(engine::ScrollList& list, int dataIndex, int) {
    if (!cellViewTemplate.Get()) {
        framework::Log::Error("The skin grid has no row template.");
        return nullptr;
    }
    auto* row = dynamic_cast<SkinCellView*>(list.GetCellView(rowTemplate));
    if (!row)
        return nullptr;
    // Row 2 at three to a row covers slots 6 to 8. The name states the full range even when the
    // data ends earlier.
    const int first = dataIndex * numberOfCellsPerRow;
    const int last = first + numberOfCellsPerRow - 1;
    std::string name = "Cell ";
    name += std::to_string(first);
    name += " to ";
    name += std::to_string(last);
    row->gameObject().set_name(std::move(name));
    row->SetData(dataGroup, first, selected, unlocked);
    return row;
}

// Serves taps and the purchase coroutine alike. The coroutine calls it only with isUnlocked
// already true, which is why the two do not call each other endlessly.
void SkinScrollerController::CellViewSelected(SkinRowCellView* cellView) {
    SkinRowCellData* data = cellView ? cellView->Data() : nullptr;
    if (!data)
        return;
    if (!data->isUnlocked) {
        UnlockCellView(this, cellView).Forget();
        return;
    }
    // The selection moves before the form is told, so the grid already shows the new choice when
    // the form reacts.
    SelectOnly(cellView->DataIndex());
    if (ChooseSkinForm* form = skinForm.Get())
        form->OnChooseSkinButtonClick(data->skinId);
}

void SkinScrollerController::CellViewUnlocked(SkinRowCellView* cellView) {
    UnlockCellView(this, cellView).Forget();
}

void SkinScrollerController::SelectSkin(int id) {
    ChooseSkinForm* form = skinForm.Get();
    if (!form)
        return;
    if (buttonState == ButtonState::Lower)
        form->OnChooseSkinButtonClick(id + 1);
    else if (buttonState == ButtonState::Upper)
        form->OnChooseSkinButtonClick(id + 2);
}

// Runs a purchase in two halves around one frame. The references are weak because the controller
// or the cell may be destroyed during the wait.
engine::Task<void> SkinScrollerController::UnlockCellView(engine::WeakRef<SkinScrollerController> self,
                                                          engine::WeakRef<SkinRowCellView> cellView) {
    SkinScrollerController* controller = self.Get();
    SkinRowCellView* cell = cellView.Get();
    SkinComponent* skins = GameEntry::Skin.Get();
    CoinComponent* coins = GameEntry::Coin.Get();
    if (!controller || !cell || !cell->Data() || !skins || !coins)
        co_return;
    const size_t slot = static_cast<size_t>(cell->DataIndex());
    // The cell must still show what the controller holds in that slot; after a rebuild of
    // dataGroup, a cell could still carry data of the earlier grid.
    if (slot >= controller->dataGroup.size() || controller->dataGroup[slot].get() != cell->Data())
        co_return;
    // This shared pointer keeps the data alive over the wait, even if a tab change clears
    // dataGroup.
    const std::shared_ptr<SkinRowCellData> data = controller->dataGroup[slot];
    // An owned skin (the buy label of an owned card, or a second tap while a purchase waits for its
    // frame) is only worn: it is never paid for twice.
    if (data->isUnlocked) {
        controller->CellViewSelected(cell);
        co_return;
    }
    // Tab, skin and price are fixed here, because buttonState may have changed by the time the
    // coroutine resumes.
    const ButtonState state = controller->buttonState;
    const bool upper = state == ButtonState::Upper;
    const int skinId = data->skinId;
    const int price =
        upper ? skins->GetFrimbleUpperCoinValue(skinId) : skins->GetFrimbleLowerCoinValue(skinId);
    // Only compares and takes nothing. With 100 coins, two skins at 80 tapped in the same frame
    // both pass here; the result of the later buy call decides.
    if (coins->allCoin < price)
        co_return;
    // Has to be read before CellViewSelected hands the new skin to the form, or the skin to go
    // back to would be lost.
    const int wornBefore = WornSkin(*skins, state);
    data->isUnlocked = true;
    controller->CellViewSelected(cell);
    co_await engine::NextFrame();

    skins = GameEntry::Skin.Get();
    if (!skins)
        co_return;
    if (upper ? skins->BuyFrimbleUpper(skinId) : skins->BuyFrimbleLower(skinId))
        co_return;
    // The wallet can no longer pay: the skin is locked again and the one worn before comes back.
    data->isUnlocked = false;
    // Goes back only if the unpaid skin is still worn; another skin chosen during the wait is
    // kept.
    if (WornSkin(*skins, state) == skinId) {
        if (upper)
            skins->SetFrimbleUpperCurrentIndex(wornBefore);
        else
            skins->SetFrimbleLowerCurrentIndex(wornBefore);
    }
    // The data and the worn skin are already restored without the controller. The rest only
    // updates the screen, and only if the same tab is still open.
    controller = self.Get();
    if (!controller || controller->buttonState != state)
        co_return;
    controller->SelectDefault();
    // A change of isUnlocked calls no listener, so the visible cells must be refreshed to show the
    // price again.
    if (engine::ScrollList* list = controller->scroller.Get())
        list->RefreshActiveCellViews();
    if (ChooseSkinForm* form = controller->skinForm.Get())
        form->RefreshSkin();
}

}  // namespace frimble
