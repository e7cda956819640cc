// Lays out the active children of its object in a grid of equal cells, row by row from the top
// left: as many columns as fit, or a fixed number of columns or rows.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/RenderFrame.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class GridLayoutGroup final : public UiBehaviour {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
    RectOffset padding;
    TextAlign childAlignment = TextAlign::UpperLeft;  // where the block of cells sits in the rect

    // Places the children now (the canvas does it before each raycast and drawing).
    void SetLayout();
    // Columns and rows for `childCount` cells in a rect `size` wide.
    void GridSize(int childCount, Vector2 size, int& columns, int& rows) const;

private:
    friend class CanvasSystem;
    void Arrange(Vector2 size);
};

}  // namespace engine
