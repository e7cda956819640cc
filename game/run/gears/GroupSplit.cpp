/*
 * Splits `baseGroup` by value: the right half is whatever the left draw did not take, so the left
 * group has to be drawn first.
 */
#include "game/run/gears/GroupSplit.h"

#include <algorithm>

#include "game/shell/extensions/RandomExtension.h"

namespace frimble {

std::vector<int>& GroupSplit::GetLeftGroup(int count) {
    RandomExtension::GetRandomCountGroup(baseGroup, count, leftGroup);
    return leftGroup;
}

std::vector<int>& GroupSplit::GetRightGroup() {
    // With base {5, 6, 7} and left {6}, 5 and 7 are appended.
    for (int value : baseGroup)
        if (std::find(leftGroup.begin(), leftGroup.end(), value) == leftGroup.end())
            rightGroup.push_back(value);
    return rightGroup;
}

}  // namespace frimble
