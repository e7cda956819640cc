/*
 * Draws one page of levels from its own copy of the page data. SetData only stores that copy;
 * RefreshCellView then reads it to fill the rows and the tip, so new data shows only after a
 * refresh.
 */
#include "game/ui/levels/LevelCellView.h"
#include "game/ui/FormParts.h"

#include <algorithm>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "game/ui/levels/LevelRowCellView.h"

namespace frimble {

namespace {

using FormParts::ChildOf;
using FormParts::SetActive;

void SetTipText(engine::Transform* tipPart, const std::string& value) {
    if (engine::Transform* holder = ChildOf(tipPart, 1))
        if (auto* text = holder->gameObject().GetComponent<engine::Text>())
            text->text = value;
}

}  // namespace

bool LevelCellView::IsOpen() const {
    // One unlocked level is enough, even with 0 stars; a page without levels counts as locked.
    return std::any_of(data.starIdGroup.begin(), data.starIdGroup.end(), [](int s) { return s >= 0; });
}

void LevelCellView::SetData(const LevelCellData& cellData) {
    data = cellData;
}

void LevelCellView::RefreshCellView() {
    RefreshRows();
    RefreshTip();
}

void LevelCellView::RefreshRows() {
    for (size_t i = 0; i < levelRowCellViewGroup.size(); ++i) {
        LevelRowCellView* row = levelRowCellViewGroup[i].Get();
        if (!row)
            continue;
        // A last page of three levels fills rows 0 to 2 and hides the others, which a recycled
        // view may still have active.
        const bool used = i < data.levelGroup.size() && i < data.starIdGroup.size();
        if (row->gameObject().activeSelf() != used)
            row->gameObject().SetActive(used);
        if (used)
            row->Init(data.levelGroup[i], data.starIdGroup[i]);
    }
}

void LevelCellView::RefreshTip() {
    engine::Transform* openTip = ChildOf(tip.Get(), 0);
    engine::Transform* lockedTip = ChildOf(tip.Get(), 1);
    const bool open = IsOpen();
    SetActive(openTip, open);
    SetActive(lockedTip, !open);
    if (open) {
        int earned = 0;
        // Locked levels hold -1 and must not lower the sum: stars 3, 2 and -1 give "5/9".
        for (int s : data.starIdGroup)
            earned += std::max(0, s);
        SetTipText(openTip, std::to_string(earned) + "/" + std::to_string(data.levelGroup.size() * 3));
    } else {
        SetTipText(lockedTip, std::to_string(data.unlockedCount));
    }
}

}  // namespace frimble
