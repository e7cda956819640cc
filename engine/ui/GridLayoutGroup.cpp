/*
 * Places children in three steps: count those that take part, work out columns and rows with
 * GridSize, then align the whole block in the rect and give each child its cell. A child's place
 * follows from its position among the counted children, so inactive ones leave no gap.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void GridLayoutGroup::SetLayout() {
    if (RectTransform* rect = rectTransform())
        Arrange(rect->size());
}

void GridLayoutGroup::GridSize(int childCount, Vector2 size, int& columns, int& rows) const {
    // A negative count becomes 0 and a constraint below 1 becomes 1, so the divisions below never
    // meet zero.
    int count = std::max(childCount, 0);
    int fixed = std::max(constraintCount, 1);
    if (constraint == Constraint::FixedColumnCount) {
        columns = fixed;
        // Rounds up: 7 children in 3 columns need 3 rows.
        rows = (count + columns - 1) / columns;
    } else if (constraint == Constraint::FixedRowCount) {
        rows = fixed;
        columns = (count + rows - 1) / rows;
    } else {
        float width = size.x - padding.left - padding.right;
        float step = cellSize.x + spacing.x;
        // A row of n cells has n - 1 gaps, so one spacing is added to the width before dividing.
        // Width 320 with cells of 100 and spacing 10 gives 330 / 110 = 3 columns; the small extra
        // keeps such an exact fit from rounding down to 2.
        columns = step > 0 ? static_cast<int>(std::floor((width + spacing.x + 0.001f) / step)) : 1;
        columns = std::clamp(columns, 1, std::max(count, 1));
        rows = (count + columns - 1) / columns;
    }
}

void GridLayoutGroup::Arrange(Vector2 size) {
    const auto& children = gameObject().children();
    int count = 0;
    // The same test as in the placing loop, so that `index` there runs exactly to `count`.
    for (const auto& child : children)
        if (child->activeSelf() && RectTransform::Of(*child))
            ++count;
    if (count == 0)
        return;
    int columns = 1, rows = 1;
    GridSize(count, size, columns, rows);
    // In a fixed row count the cells still fill rows first; fewer children leave columns short.
    int usedColumns = std::min(columns, count);
    float blockW =
        static_cast<float>(usedColumns) * cellSize.x + static_cast<float>(usedColumns - 1) * spacing.x;
    float blockH = static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y;
    // Negative when the block is larger than the rect; centred, it then sticks out equally on both
    // sides.
    float freeW = size.x - padding.left - padding.right - blockW;
    float freeH = size.y - padding.top - padding.bottom - blockH;
    // Relies on the alignment values running row by row, three to a row: 4 gives 0.5 and 0.5, the
    // middle.
    int a = static_cast<int>(childAlignment);
    float alignX = static_cast<float>(a % 3) * 0.5f;  // left, centre, right
    float alignY = static_cast<float>(a / 3) * 0.5f;  // upper, middle, lower
    float startX = padding.left + freeW * alignX;
    float startY = padding.top + freeH * alignY;

    int index = 0;
    for (const auto& child : children) {
        RectTransform* rect = child->activeSelf() ? RectTransform::Of(*child) : nullptr;
        if (!rect)
            continue;
        int column = index % columns, row = index / columns;
        ++index;
        float left = startX + static_cast<float>(column) * (cellSize.x + spacing.x);
        float top = startY + static_cast<float>(row) * (cellSize.y + spacing.y);
        // Anchored at the parent's top left; the pivot decides where in the cell the position is.
        Vector2 pivot = rect->pivot();
        // This and the next three values are written only when they differ, so a settled layout
        // calls no setters.
        if (!(rect->anchorMin() == Vector2{0, 1}))
            rect->set_anchorMin({0, 1});
        if (!(rect->anchorMax() == Vector2{0, 1}))
            rect->set_anchorMax({0, 1});
        if (!(rect->sizeDelta() == cellSize))
            rect->set_sizeDelta(cellSize);
        // `top` counts downwards and anchored y upwards, hence the minus. A 100 by 100 cell at the
        // corner with a centred pivot gets (50, -50).
        Vector2 position{left + cellSize.x * pivot.x, -(top + cellSize.y * (1.0f - pivot.y))};
        if (!(rect->anchoredPosition() == position))
            rect->set_anchoredPosition(position);
    }
}

}  // namespace engine
