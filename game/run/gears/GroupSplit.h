// The ids of a road row split between its left and right halves: the caller fills `baseGroup`,
// takes a random left share and gets the rest for the right. Lent by the reference pool.
#pragma once

#include <vector>

#include "framework/core/ReferencePool.h"

namespace frimble {

class GroupSplit final : public framework::IReference {
public:
    static GroupSplit* Create() { return framework::ReferencePool::Acquire<GroupSplit>(); }

    // `count` ids of `baseGroup`, drawn at random and kept in their order. With fewer than `count`
    // ids a warning is given and the left group stays as it was.
    std::vector<int>& GetLeftGroup(int count);
    // Appends, in `baseGroup` order, every id that the left group does not hold.
    std::vector<int>& GetRightGroup();

    void Clear() override {
        baseGroup.clear();
        leftGroup.clear();
        rightGroup.clear();
    }

    std::vector<int> baseGroup;
    std::vector<int> leftGroup;
    std::vector<int> rightGroup;
};

}  // namespace frimble
