// Reads the cream colour table: the three material indexes of each cream colour.
#pragma once

#include <vector>

#include "game/progress/CapturedTable.h"
#include "game/shell/datatable/DRCreamColor.h"

namespace frimble {

class CreamColor {
public:
    CreamColor() : table_("/CreamColor.txt") {}

    // Waits for the table to load.
    void Init() { table_.Init(); }
    int GetAllCount() const { return static_cast<int>(table_.Rows().size()); }
    // Color1, Color2 and Color3 of row `id`, in one list reused by every call (empty without the
    // row, which is reported).
    const std::vector<int>& GetColor(int id);

private:
    CapturedTable<DRCreamColor> table_;
    std::vector<int> tempColorCollection;
};

}  // namespace frimble
