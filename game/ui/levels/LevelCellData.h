// One page of the level select list: ten levels (fewer on a last, partial page), the star value
// of each (-1 locked, 0 to 3 stars) and the star total that opens the page.
#pragma once

#include <vector>

namespace frimble {

struct LevelCellData {
    std::vector<int> levelGroup;
    std::vector<int> starIdGroup;
    int unlockedCount = 0;
};

}  // namespace frimble
