/*
 * Turns the star component's flat star list into pages and serves them to a scroll list. Awake
 * registers the controller as the data source and prepares the page factory; UpdateData rebuilds
 * dataGroup and reloads the list, which then asks for the count, the size and the views. The views
 * receive copies of their pages, so a change in dataGroup reaches them only through GetCellView.
 */
#include "game/ui/levels/LevelScrollerController.h"

#include <algorithm>

#include "engine/assets/Instantiate.h"
#include "engine/loop/World.h"
#include "engine/scene/GameObject.h"
#include "framework/core/Log.h"
#include "game/progress/StarComponent.h"
#include "game/shell/GameEntry.h"
#include "game/ui/levels/LevelCellView.h"

namespace frimble {

void LevelScrollerController::Awake() {
    // Set before the form's first opening reloads the list, which may come before any Start.
    if (engine::ScrollList* list = scrollList.Get())
        list->set_dataSource(this);
    engine::WeakRef<LevelScrollerController> self(this);
    cellTemplate_.identifier = kCellIdentifier;
    // The factory returns a reference and so needs an object even when the controller or the
    // template is gone; an empty child stands in then.
    cellTemplate_.create = [self](engine::GameObject& parent) -> engine::GameObject& {
        LevelScrollerController* controller = self.Get();
        LevelCellView* source = controller ? controller->cellViewTemplate.Get() : nullptr;
        engine::GameObject* copy =
            source ? engine::Clone(source->gameObject(), &parent.transform()) : nullptr;
        if (!copy) {
            framework::Log::Error("The level list has no page template.");
            copy = &parent.CreateChild("MissingLevelPage");
        }
        // The template is kept inactive, so its copy has to be switched on.
        copy->SetActive(true);
        return *copy;
    };
}

std::vector<LevelCellData> LevelScrollerController::MakePages(const std::vector<int>& starGroup,
                                                              std::span<const int> thresholds) {
    std::vector<LevelCellData> pages;
    const size_t levels = starGroup.size();
    // Rounds up, so that 23 levels make three pages, the last with three levels, and an empty list
    // makes none.
    const size_t pageCount = (levels + kLevelsPerPage - 1) / kLevelsPerPage;
    pages.reserve(pageCount);
    for (size_t p = 0; p < pageCount; ++p) {
        LevelCellData& page = pages.emplace_back();
        for (size_t j = 0; j < kLevelsPerPage && p * kLevelsPerPage + j < levels; ++j) {
            const size_t index = p * kLevelsPerPage + j;
            page.levelGroup.push_back(static_cast<int>(index) + 1);
            page.starIdGroup.push_back(starGroup[index]);
        }
        // With thresholds 0 and 20, page 0 takes 0 and pages 1, 2 and on take 20; without
        // thresholds the count stays 0.
        if (!thresholds.empty())
            page.unlockedCount = thresholds[std::min(p, thresholds.size() - 1)];
    }
    return pages;
}

void LevelScrollerController::UpdateData() {
    // Cleared first, so that without a star component the list reloads empty instead of keeping
    // old pages.
    dataGroup.clear();
    if (StarComponent* stars = GameEntry::Star.Get()) {
        dataGroup = MakePages(stars->GetStarGroup(), stars->GetStarUnlockCountGroup());
    }
    if (engine::ScrollList* list = scrollList.Get()) {
        list->RefreshActiveCellViews();
        list->ReloadData(0.0f);
    }
}

int LevelScrollerController::GetNumberOfCells(engine::ScrollList&) {
    return static_cast<int>(dataGroup.size());
}

float LevelScrollerController::GetCellViewSize(engine::ScrollList&, int) {
    return kCellSize;
}

engine::CellView* LevelScrollerController::GetCellView(engine::ScrollList& list, int dataIndex, int) {
    engine::CellView* view = list.GetCellView(cellTemplate_);
    auto* page = dynamic_cast<LevelCellView*>(view);
    if (!page) {
        framework::Log::Error("滚动条错误");
        // A view of another type cannot show a page, so it is destroyed here and not left in the
        // scene.
        if (view)
            world().Destroy(view->gameObject());
        return nullptr;
    }
    // A recycled view still holds the page it showed before, so its data is replaced before the
    // redraw.
    if (dataIndex >= 0 && static_cast<size_t>(dataIndex) < dataGroup.size())
        page->SetData(dataGroup[static_cast<size_t>(dataIndex)]);
    page->RefreshCellView();
    return page;
}

}  // namespace frimble
